#pragma once
#include <array>
#include <string_view>

// The program's sounds by what they mean. The files keep their names in
// wav/ (and wav/voice/ for the spoken praise and encouragement).
enum class SoundId {
    ButtonDown,
    ButtonUp,
    ModuleComes,
    ModuleGoes,
    Deal, // 24点: cards dealt
    CardPickUp,
    CardDropRight,
    CardDropWrong,
    Return, // a card or a block goes back
    WrongClaim,
    ReboundSide,  // the cheering cards bounce off a side wall
    ReboundFloor, // ... off the floor or the ceiling
    BlockSelect,  // 消消乐
    BlockAdd,
    BlockClear,
    EquationReady, // 乘法积木: the chosen blocks make an equation
    BlockError,
    NoEquation, // a submission that is no equation
    BlocksVanish,
    BlockLands,
    BlockLandsHard,
    Win,
    LineDrop, // 连连看
    LineCancel,
    LineStretch,
    DotHot,
    CountdownTick,
    StickPickUp, // 火柴棒
    StickDrop,
    LevelRise,
    VoiceComeOn, // encouragement after a wrong answer
    VoiceJiayou,
    VoiceOh,
    VoiceWrong,
    VoiceGood, // praise after a right answer
    VoiceGoodJob,
    VoiceVeryGood,
    VoiceGreat,
    VoiceExcellent,
    VoiceZhenbang,
};

// The file under wav/ that plays it.
constexpr std::string_view soundFile(SoundId id)
{
    switch (id) {
    case SoundId::ButtonDown:
        return "btndown.wav";
    case SoundId::ButtonUp:
        return "btnup.wav";
    case SoundId::ModuleComes:
        return "slipcome.wav";
    case SoundId::ModuleGoes:
        return "slipgo.wav";
    case SoundId::Deal:
        return "outcard.wav";
    case SoundId::CardPickUp:
        return "down.wav";
    case SoundId::CardDropRight:
        return "dropright.wav";
    case SoundId::CardDropWrong:
        return "dropwrong.wav";
    case SoundId::Return:
        return "return.wav";
    case SoundId::WrongClaim:
        return "wrong.wav";
    case SoundId::ReboundSide:
        return "rebound1.wav";
    case SoundId::ReboundFloor:
        return "rebound2.wav";
    case SoundId::BlockSelect:
        return "select.wav";
    case SoundId::BlockAdd:
        return "add.wav";
    case SoundId::BlockClear:
        return "clear.wav";
    case SoundId::EquationReady:
        return "exp_ready.wav";
    case SoundId::BlockError:
        return "error.wav";
    case SoundId::NoEquation:
        return "hover.wav";
    case SoundId::BlocksVanish:
        return "clear2.wav";
    case SoundId::BlockLands:
        return "hit1.wav";
    case SoundId::BlockLandsHard:
        return "hit2.wav";
    case SoundId::Win:
        return "win.wav";
    case SoundId::LineDrop:
        return "dropline.wav";
    case SoundId::LineCancel:
        return "cancelline.wav";
    case SoundId::LineStretch:
        return "stretchline.wav";
    case SoundId::DotHot:
        return "mousehot.wav";
    case SoundId::CountdownTick:
        return "di.wav";
    case SoundId::StickPickUp:
        return "pickup.wav";
    case SoundId::StickDrop:
        return "dropdown.wav";
    case SoundId::LevelRise:
        return "tada.wav";
    case SoundId::VoiceComeOn:
        return "voice/comeon.wav";
    case SoundId::VoiceJiayou:
        return "voice/jiayou.wav";
    case SoundId::VoiceOh:
        return "voice/oh.wav";
    case SoundId::VoiceWrong:
        return "voice/zuocuola.wav";
    case SoundId::VoiceGood:
        return "voice/good.wav";
    case SoundId::VoiceGoodJob:
        return "voice/goodjob.wav";
    case SoundId::VoiceVeryGood:
        return "voice/verygood.wav";
    case SoundId::VoiceGreat:
        return "voice/great.wav";
    case SoundId::VoiceExcellent:
        return "voice/excellent.wav";
    case SoundId::VoiceZhenbang:
        return "voice/zhenbang.wav";
    }
    return {};
}

// What a practice says after an answer, one picked at random.
inline constexpr std::array kEncouragements{SoundId::VoiceComeOn, SoundId::VoiceJiayou, SoundId::VoiceOh,
                                            SoundId::VoiceWrong};
inline constexpr std::array kPraises{SoundId::VoiceGood,  SoundId::VoiceGoodJob,   SoundId::VoiceVeryGood,
                                     SoundId::VoiceGreat, SoundId::VoiceExcellent, SoundId::VoiceZhenbang};

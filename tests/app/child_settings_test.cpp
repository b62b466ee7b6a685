// Each child's own practice settings, 001.cfg beside them, and a child
// removed by another copy of the program.
#include "app/ChildSwitch.h"
#include "app/MainWindow.h"
#include "app/MenuScreen.h"
#include "app/ModuleHost.h"
#include "app/ModuleRecord.h"
#include "app/ModuleRegistry.h"
#include "app/NameBadge.h"
#include "app/PebblecountApp.h"
#include "record/Recorder.h"

#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace {

using pebble::test::waitFor;
namespace fs = std::filesystem;

constexpr int kMixed = 1; // the module number the mixed practice saves under
using Block = std::array<unsigned char, 56>;

Block pattern(int seed)
{
    Block b{};
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<unsigned char>(seed * 31 + i);
    return b;
}

// Which pattern a block holds; 0 for the untouched (zero) block, -1 for none.
int seedOf(const Block& b)
{
    if (b == Block{})
        return 0;
    for (int seed = 1; seed < 10; ++seed)
        if (b == pattern(seed))
            return seed;
    return -1;
}

// A configuration folder with its record, started as the program starts it;
// unreadable: a folder stands where the record's file would be.
class Folder {
public:
    explicit Folder(bool recordReadable = true)
    {
        if (!recordReadable)
            QDir(m_dir.path()).mkdir(QStringLiteral("record.sqlite")); // no database opens a folder
        m_recorder = std::make_unique<record::Recorder>(record::StoreConfig::sqliteFile(recordFile()));
        setConfigDir(m_dir.path() + QLatin1Char('/'));
        m_recorder->start();
    }
    ~Folder() { setConfigDir({}); }
    record::Recorder& recorder() { return *m_recorder; }
    QString recordFile() const { return m_dir.filePath(QStringLiteral("record.sqlite")); }
    fs::path settingsFile() const { return records::settingsFilePath(); }

    // The child of that letter, made on first use.
    void switchTo(char child)
    {
        if (!m_children.count(child))
            m_children[child] = {0, QUuid::createUuid(), QStringLiteral("孩子%1").arg(QChar(child))};
        m_recorder->setCurrentProfile(m_children[child]);
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<record::Recorder> m_recorder;
    std::map<char, record::Profile> m_children;
};

struct Save {
    char child;
    int seed;
};

struct SettingsCase {
    const char* what;
    bool recordReadable;
    int fileSeed; // what 001.cfg holds before (0: no file)
    std::vector<Save> saves;
    char reader;
    int expected; // the pattern the reader's module gets
};

const SettingsCase kSettingsCases[] = {
    {"a new child starts from 001.cfg", true, 5, {}, 'A', 5},
    {"a new child starts from the settings saved last", true, 0, {{'A', 1}, {'B', 2}}, 'C', 2},
    {"the first child keeps his own after a sibling saves", true, 0, {{'A', 1}, {'B', 2}}, 'A', 1},
    {"the sibling keeps hers", true, 0, {{'A', 1}, {'B', 2}}, 'B', 2},
    {"switching back and forth changes only the saver's", true, 5, {{'A', 1}, {'B', 2}, {'A', 3}}, 'B', 2},
    {"a child who never saved reads 001.cfg, not a sibling's older save",
     true,
     0,
     {{'A', 1}, {'B', 2}, {'A', 3}},
     'C',
     3},
    {"no file and no save leave the module's own defaults", true, 0, {}, 'A', 0},
    {"record unreadable: 001.cfg is read", false, 5, {}, 'A', 5},
    {"record unreadable: 001.cfg keeps the last save for every child", false, 0, {{'A', 1}, {'B', 2}}, 'A', 2},
};

TEST(ChildSettingsTest, EachChildReadsHisOwnElse001Cfg)
{
    for (const SettingsCase& c : kSettingsCases) {
        SCOPED_TRACE(c.what);
        Folder folder(c.recordReadable);
        if (c.fileSeed) {
            const Block b = pattern(c.fileSeed);
            ASSERT_TRUE(records::writeModuleRecord(folder.settingsFile(), kMixed, b.data(), b.size()));
        }
        for (const Save& save : c.saves) {
            folder.switchTo(save.child);
            const Block b = pattern(save.seed);
            EXPECT_TRUE(records::writeModuleRecord(kMixed, b.data(), b.size()));
        }
        folder.switchTo(c.reader);
        Block read{};
        records::readModuleRecord(kMixed, read.data(), read.size());
        EXPECT_EQ(seedOf(read), c.expected);

        // Every save still reaches 001.cfg, for the copies and the companion
        // that read nothing else.
        if (!c.saves.empty()) {
            Block inFile{};
            ASSERT_TRUE(records::readModuleRecord(folder.settingsFile(), kMixed, inFile.data(), inFile.size()));
            EXPECT_EQ(seedOf(inFile), c.saves.back().seed);
        }
    }
}

TEST(ChildSettingsTest, AShorterBlockInTheRecordFillsOnlyTheFront)
{
    // Saved by an older module whose block was shorter: the rest keeps the defaults.
    Folder folder;
    folder.switchTo('A');
    const Block saved = pattern(4);
    const QUuid child = folder.recorder().currentProfile().uuid;
    folder.recorder().run([&](record::RecordStore* store) {
        ASSERT_TRUE(store);
        ASSERT_TRUE(
            store->setModuleSettings(child, kMixed, QByteArray(reinterpret_cast<const char*>(saved.data()), 10)));
    });
    Block read{};
    read.fill(0xEE);
    ASSERT_TRUE(records::readModuleRecord(kMixed, read.data(), read.size()));
    EXPECT_TRUE(std::equal(read.begin(), read.begin() + 10, saved.begin()));
    EXPECT_TRUE(std::all_of(read.begin() + 10, read.end(), [](unsigned char c) { return c == 0xEE; }));
}

// ---- two copies of the program on one record ----

struct SuccessorCase {
    const char* what;
    bool otherChildren;   // a second and a third child are in the record
    bool lastUsedIsThird; // the other copy went on with the third
    QString expected;     // the name shown afterwards
};

TEST(RemovedChildTest, AnotherCopyRemovingTheShownChildIsNotUndoneAndTheChildIsReplaced)
{
    const SuccessorCase cases[] = {
        {"the child used last", true, true, QStringLiteral("孩子C")},
        {"else the first", true, false, QStringLiteral("孩子B")},
        {"else a new child", false, false, QStringLiteral("小朋友")},
    };
    for (const SuccessorCase& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder; // copy A, the program's recorder
        record::Recorder& copyA = folder.recorder();
        // Only the children of the case: not the one made at the start.
        const QUuid first = copyA.currentProfile().uuid;
        copyA.run([&](record::RecordStore* store) { ASSERT_TRUE(store->removeProfile(first)); });
        const record::Profile shown{0, QUuid::createUuid(), QStringLiteral("小明😀")};
        const record::Profile second{0, QUuid::createUuid(), QStringLiteral("孩子B")};
        const record::Profile third{0, QUuid::createUuid(), QStringLiteral("孩子C")};
        if (c.otherChildren) {
            copyA.setCurrentProfile(second);
            copyA.setCurrentProfile(third);
        }
        copyA.setCurrentProfile(shown);
        copyA.waiting();
        record::Recorder copyB(record::StoreConfig::sqliteFile(folder.recordFile()));
        copyB.start();

        // Copy B removes the child, then goes on with another (or stays).
        copyB.run([&](record::RecordStore* store) {
            ASSERT_TRUE(store->removeProfile(shown.uuid));
            if (c.lastUsedIsThird)
                store->setLastProfile(third.uuid);
        });

        // Copy A's next set and its settings: refused, and said to be.
        QSignalSpy refused(&copyA, &record::Recorder::profileRemoved);
        {
            record::SessionReport set(record::kMixed);
            set.begin(QStringLiteral("+ 10"));
            set.item(QStringLiteral("3+4"), QStringLiteral("7"), {QStringLiteral("7")}, record::kRight);
            set.end(QStringLiteral("finished"), 100);
        }
        const Block b = pattern(6);
        records::writeModuleRecord(kMixed, b.data(), b.size());
        ASSERT_TRUE(waitFor([&] { return !refused.isEmpty(); }));
        EXPECT_EQ(refused.first().first().toUuid(), shown.uuid);

        bool back = true;
        int sessions = -1;
        copyB.run([&](record::RecordStore* store) {
            const auto all = store->profiles();
            back = std::any_of(all.begin(), all.end(), [&](const record::Profile& p) { return p.uuid == shown.uuid; });
            sessions = store->sessionCount(shown.uuid);
        });
        EXPECT_FALSE(back);
        EXPECT_EQ(sessions, 0);

        const auto replaced = replaceRemovedChild(copyA);
        ASSERT_TRUE(replaced);
        EXPECT_EQ(replaced->removed.uuid, shown.uuid);
        EXPECT_EQ(copyA.currentProfile().name, c.expected);
        EXPECT_NE(copyA.currentProfile().uuid, shown.uuid);
        EXPECT_NE(copyA.currentProfile().uuid, first);
        EXPECT_TRUE(replacedNotice(*replaced).contains(QStringLiteral("小明😀")));
        EXPECT_TRUE(replacedNotice(*replaced).contains(c.expected));
        // Asked again, nothing more happens.
        EXPECT_FALSE(replaceRemovedChild(copyA));
    }
}

// A module that reads its settings when it opens and saves them when it
// goes, as the practices do.
class SettingsProbe : public ModuleScreen {
public:
    static inline int s_read = -1;
    static inline int s_toSave = 0;
    explicit SettingsProbe(QWidget* host) : ModuleScreen(kInfo, host) {}
    void setUp() override
    {
        Block b{};
        records::readModuleRecord(kMixed, b.data(), b.size());
        s_read = seedOf(b);
        slideIn();
    }

protected:
    void saveSettings() override
    {
        const Block b = pattern(s_toSave);
        records::writeModuleRecord(kMixed, b.data(), b.size());
    }

private:
    static constexpr ModuleInfo kInfo{ModuleId::Mixed, SlideFrom::Left, SlideSchedule::Accelerating,
                                      SlideSchedule::Accelerating};
};

class ChildOnTheMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerAllModules();
        ModuleRegistration probe = *registeredModule(ModuleId::Mixed);
        probe.factory = [](QWidget* host) { return new SettingsProbe(host); };
        registerModule(probe);
        m_folder.recorder().setCurrentProfile(m_sister);
        m_folder.recorder().setCurrentProfile(m_shown);
        m_host = std::make_unique<MainWindow>();
        m_host->setUp();
    }
    void TearDown() override
    {
        m_host.reset();
        registerAllModules();
    }
    bool onMenu() const { return !m_host->openModule(); }
    // Opens the probe, lets it save toSave and closes it; the pattern it read.
    int openAndClose(int toSave)
    {
        SettingsProbe::s_toSave = toSave;
        m_host->menu()->openModule(ModuleId::Mixed);
        EXPECT_TRUE(waitFor([this] { return m_host->openModule() && m_host->openModule()->isInPlace(); }));
        const int read = SettingsProbe::s_read;
        m_host->openModule()->returnToMenu();
        EXPECT_TRUE(waitFor([this] { return onMenu(); }));
        return read;
    }
    void removeShownFromCopyB()
    {
        record::Recorder copyB(record::StoreConfig::sqliteFile(m_folder.recordFile()));
        copyB.start();
        // Copy B goes on with his sister, as its menu does after a removal.
        copyB.run([&](record::RecordStore* store) {
            ASSERT_TRUE(store->removeProfile(m_shown.uuid));
            store->setLastProfile(m_sister.uuid);
        });
    }
    static QMessageBox* notice()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                return box;
        return nullptr;
    }

    Folder m_folder;
    const record::Profile m_shown{0, QUuid::createUuid(), QStringLiteral("小明")};
    const record::Profile m_sister{0, QUuid::createUuid(), QStringLiteral("小红")};
    std::unique_ptr<MainWindow> m_host;
};

TEST_F(ChildOnTheMenuTest, AModuleOpenedAfterASwitchShowsTheChildsOwnSettings)
{
    openAndClose(1); // 小明's
    m_folder.recorder().setCurrentProfile(m_sister);
    EXPECT_EQ(openAndClose(2), 1); // she had none: 001.cfg, his last save
    m_folder.recorder().setCurrentProfile(m_shown);
    EXPECT_EQ(openAndClose(1), 1);
    m_folder.recorder().setCurrentProfile(m_sister);
    EXPECT_EQ(openAndClose(2), 2);
}

TEST_F(ChildOnTheMenuTest, RemovedWhileAModuleIsOpenIsToldOnlyBackOnTheMenu)
{
    SettingsProbe::s_toSave = 3;
    m_host->menu()->openModule(ModuleId::Mixed);
    ASSERT_TRUE(waitFor([this] { return m_host->openModule() && m_host->openModule()->isInPlace(); }));
    removeShownFromCopyB();
    {
        // The set's report is refused: nothing shows over the set.
        record::SessionReport set(record::kMixed);
        set.begin(QStringLiteral("+ 10"));
        set.item(QStringLiteral("3+4"), QStringLiteral("7"), {QStringLiteral("7")}, record::kRight);
    }
    waitFor([] { return false; }, 200);
    EXPECT_EQ(notice(), nullptr);
    EXPECT_EQ(m_folder.recorder().currentProfile().uuid, m_shown.uuid);

    m_host->openModule()->returnToMenu();
    ASSERT_TRUE(waitFor([this] { return onMenu() && notice(); }));
    EXPECT_FALSE(notice()->isModal());
    EXPECT_TRUE(notice()->text().contains(QStringLiteral("小明")));
    EXPECT_EQ(m_folder.recorder().currentProfile().uuid, m_sister.uuid);
    EXPECT_EQ(m_host->menu()->badge()->name(), QStringLiteral("小红"));
    notice()->close();
}

TEST_F(ChildOnTheMenuTest, RemovedWhileTheMenuIsShownIsToldAtOnce)
{
    removeShownFromCopyB();
    // This copy's next report for him is refused: the menu switches now.
    m_folder.recorder().setCurrentProfile(m_shown);
    ASSERT_TRUE(waitFor([] { return notice(); }));
    EXPECT_EQ(m_host->menu()->badge()->name(), QStringLiteral("小红"));
    notice()->close();
}

TEST(NameBadgeTest, EmojiInANameAreDrawnInColour)
{
    if (!QFontDatabase::families().contains(QStringLiteral("Noto Color Emoji")))
        GTEST_SKIP() << "no colour emoji font (fonts-noto-color-emoji)";
    NameBadge badge;
    badge.resize(badge.sizeHint());
    badge.setName(QStringLiteral("小明😀"));
    const QImage image = badge.grab().toImage();
    // The badge's own colours are orange, brown and white: yellow is the
    // emoji's face. The outline of the letters beneath must not hide it.
    int yellow = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.hue() >= 40 && c.hue() <= 60 && c.saturation() > 150 && c.value() > 200)
                ++yellow;
        }
    EXPECT_GT(yellow, 30);
}

} // namespace

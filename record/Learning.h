#pragma once
#include "skills/DailyPlan.h"
#include "skills/ItemState.h"

#include <QDate>
#include <QString>
#include <map>
#include <optional>
#include <string>

// What the record keeps for adaptive practice, as plain values: a child's
// grade and term, the memory states of the facts and skills, and the
// figures of the answers behind them.
namespace record {

struct Grade {
    int grade = 1; // 1-6
    skills::Term term = skills::Term::First;
    bool operator==(const Grade&) const = default;
};
// "二年级上" / "六年级下", as the badge shows it.
QString gradeText(const Grade& grade);
// 1-6 and "上" / "下" (also "1" / "2"); nothing for anything else.
std::optional<Grade> gradeFrom(int grade, const QString& term);

// The child's calendar day and back.
skills::Day dayOf(const QDate& date);
QDate dateOf(skills::Day day);

// Answers to the problems exercising one item or skill: how many were
// answered (shown ones count, skipped ones do not), how many of them right
// at the first try, and the median time of an answer (-1 with no time).
struct AnswerFigures {
    int answered = 0;
    int rightFirstTry = 0;
    double medianSeconds = -1;
    double accuracy() const { return answered == 0 ? 0 : double(rightFirstTry) / answered; }
};
struct LearningFigures {
    std::map<std::string, AnswerFigures> items;           // by memory item: a fact key or a skill's key
    std::map<skills::SkillId, AnswerFigures> skillTotals; // every problem exercising the skill
};

// The state of an item in words, for a parent: 未学 (never answered), 学习中,
// 待复习 (due), 已掌握 (known).
QString stateText(const skills::ItemState* state, skills::Day day);

// The seed of a child's plan on a day: the same child and day give the same set.
std::uint32_t planSeed(const QString& profileUuid, const QDate& day);

} // namespace record

#pragma once
#include "app/ModuleId.h"
#include "app/NotebookPractice.h"
#include "record/Learning.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QWidget;
class QLabel;

// 今日练习: one press on the menu makes the child's set for today from the
// record (skills::planToday through the store) and hands it to the practice
// that asks it, as 练错题 does; when the set is over the practice shows what
// got stronger and the day's star.
namespace daily {

// The set split for the two practices: mental problems for the mixed
// practice, written ones for the column practice. A problem the chosen
// practice cannot ask in its own form is left out.
struct PreparedSet {
    ModuleId practice = ModuleId::Mixed;
    notebook::Problems problems;
};
PreparedSet prepare(const skills::Plan& plan);

// Makes today's set for the current child and opens its practice through
// open. A child without a grade is asked for it first; false when nothing
// opens (no record, the grade not given, no problem).
bool start(QWidget* parent, const std::function<void(ModuleId)>& open);

// For the practice screens, as notebook::take: the set waiting for module.
notebook::Problems take(const QString& module);
// The set's caption in the practice's list ("今日练习 15题").
QString caption(int problems);

// What a finished set changed, from the states before and after it.
struct Change {
    QStringList strongerFacts; // "7 + 8", most gained first
    QStringList newlyKnown;    // facts and skills known now and not before
    struct SkillGain {
        QString name;
        int before = 0, after = 0; // mastery in percent
    };
    std::vector<SkillGain> skills; // those whose mastery rose
};
Change changeBetween(const skills::ItemStates& before, const skills::ItemStates& after, skills::Day day);
// "add:7+8" → "7 + 8"; a skill's key → its name.
QString itemText(const std::string& key);

// The stars: one per day a set was finished, kept per child in the record.
// The growing picture's stage (0-4) for a number of stars.
int growthStage(int stars);
// Called by the practice when a 今日练习 set is over, right of its total
// problems answered right. The day's star comes with half of them right (a
// set ended early leaves the rest open). Reads the record and shows the end
// screen over parent.
void setOver(QWidget* parent, int right, int total);
// The same once the set's last report is on its way (from the event loop),
// then afterwards() (e.g. the keyboard back to the practice).
void setOverSoon(QWidget* parent, int right, int total, std::function<void()> afterwards);
bool earnsStar(int right, int total);

// The end screen: what changed, the star and the growing picture.
class EndDialog : public QDialog {
    Q_OBJECT
public:
    EndDialog(const Change& change, int stars, bool starToday, QWidget* parent);
    QString summary() const { return m_summary; }

private:
    QString m_summary;
};

} // namespace daily

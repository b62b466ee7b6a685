#pragma once
#include "pdf/PageWriter.h"

#include <QList>
#include <QString>
#include <QStringList>

// The teacher's class pages: the login sheet cut into one card per pupil,
// and the class report as a table that wraps its text instead of cutting it.
namespace pdfsheet {

struct LoginCard {
    QString name;
    QString login;
    QString password; // empty: kept from before, not known to the server any more
    bool pictures = false;
};

// Ten cards a page, each with the class, the pupil's name, the login and
// the password; a picture password reads as its pictures' names in order
// ("苹果 → 猫 → 太阳"). Titled "登录卡 <class>".
Sheet loginSheet(const QString& className, const QList<LoginCard>& cards, const QString& homepage);

// The Chinese names of the password pictures ("apple" → "苹果").
QString pictureName(const QString& key);

// A table whose every cell shows its whole text, wrapped onto as many lines
// as it needs, the heading repeated on each page. Columns share the width by
// what their texts need; a row never breaks across pages.
Sheet wrappedTableSheet(const QString& title, const QString& homepage, const QStringList& heading,
                        const QList<QStringList>& rows);

} // namespace pdfsheet

#include "Homepage.h"

#include "PebblecountApp.h"
#include "platform/Resources.h"

#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace {
const char* const kDefaultHomepage = "https://www.pebblecount.com/Pebblecount/pebblecount.html";
} // namespace

QString homepageAddress()
{
    const QString candidates[] = {theApp.m_strConfigDir + QStringLiteral("pebblecount.ini"),
                                  pebble::programFile(QStringLiteral("pebblecount.ini"))};
    for (const QString& file : candidates) {
        if (theApp.m_strConfigDir.isEmpty() && file == candidates[0])
            continue;
        if (!QFileInfo(file).isFile())
            continue;
        const QUrl url(QSettings(file, QSettings::IniFormat).value(QStringLiteral("web/homepage")).toString());
        // Only a web page: the setting must not turn the button into a launcher.
        if (url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")))
            return url.toString();
    }
    return QString::fromLatin1(kDefaultHomepage);
}

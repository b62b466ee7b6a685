#include "Homepage.h"

#include "DisplayScale.h"
#include "PebblecountApp.h"
#include "platform/Resources.h"

#include <QSettings>
#include <QUrl>

namespace {
const char* const kDefaultHomepage = "https://www.pebblecount.com/Pebblecount/pebblecount.html";
} // namespace

QString homepageAddress()
{
    for (const QString& file : readableSettingsFiles(configDir())) {
        const QUrl url(QSettings(file, QSettings::IniFormat).value(QStringLiteral("web/homepage")).toString());
        // Only a web page: the setting must not turn the button into a launcher.
        if (url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")))
            return url.toString();
    }
    return QString::fromLatin1(kDefaultHomepage);
}

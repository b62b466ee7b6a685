#pragma once
#include <QUrl>
#include <functional>

class QObject;

namespace pebble {

// Opens url with the desktop's default handler: a web page in the browser, a
// local file in the program for its kind. Returns at once; failed runs later
// on the UI thread (while context lives) when no handler could be started or
// the handler reported that it could not open url, so the caller can say so.
void shellOpen(const QUrl& url, QObject* context, std::function<void()> failed);

} // namespace pebble

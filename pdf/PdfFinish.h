#pragma once
#include <QString>

#include <string>

namespace pdfsheet {

// Completes what Qt's PDF writer leaves out: the author in the document
// information, and the subset tag ("QNAAAA+") of each embedded font's name in
// its font dictionaries, as the font descriptor already carries it, so
// readers see the fonts as the subsets they are. The cross-reference table
// is moved to match. A file it does not understand is returned unchanged.
std::string finishPdf(std::string pdf, const QString& author);

} // namespace pdfsheet

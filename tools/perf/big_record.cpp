// A big learning record for measuring by hand: big_record FILE ITEMS writes
// ITEMS problems across 3 children and the last 12 months into FILE (new).
#include "tests/record/BigRecord.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv); // the SQL drivers are plugins
    if (argc != 3 || QString::fromLocal8Bit(argv[2]).toInt() <= 0) {
        std::fprintf(stderr, "usage: big_record FILE ITEMS\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    QFile::remove(file);
    return benchdata::bigRecordAt(file, QString::fromLocal8Bit(argv[2]).toInt()).isEmpty() ? 1 : 0;
}

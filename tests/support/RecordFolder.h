#pragma once
#include "app/PebblecountApp.h"
#include "record/Recorder.h"

#include <QTemporaryDir>

namespace pebble::test {

// A settings folder of the test's own, as the program has it at start-up,
// with the learning record (record.sqlite) started in it.
class RecordFolder {
public:
    RecordFolder() : m_recorder(record::StoreConfig::sqliteFile(m_config.filePath(QStringLiteral("record.sqlite"))))
    {
        setConfigDir(m_config.path() + QLatin1Char('/'));
        m_recorder.start();
    }
    bool isValid() const { return m_config.isValid(); }
    record::Recorder& recorder() { return m_recorder; }

private:
    QTemporaryDir m_config;
    record::Recorder m_recorder;
};

} // namespace pebble::test

#pragma once
#include "record/RecordQueries.h"
#include "record/RecordStore.h"

#include <QObject>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>

// Reads of the record for a screen that must not wait: a connection of its
// own on a thread of its own, beside the writer (SQLite in WAL mode lets
// readers run while it writes), so neither the screen's thread nor the
// writer's queue is held by a long read.
namespace record {

class ReaderThread;

class RecordReader : public QObject {
    Q_OBJECT
public:
    explicit RecordReader(StoreConfig config, QObject* parent = nullptr);
    ~RecordReader() override; // asks what runs to stop, waits for it

    const StoreConfig& config() const { return m_config; }

    // Runs work(queries) on the reader's thread, then done(result) on this
    // object's thread unless context has gone by then. queries is null while
    // the file cannot be read (and once the reader is stopping). Reads run
    // one at a time, in the order asked.
    template <typename Work, typename Done> void read(QObject* context, Work work, Done done);

    // Long reads ask between rows; true once the reader is being destroyed.
    bool stopping() const { return m_stopping.load(); }

private:
    void post(std::function<void(RecordQueries*)> job);

    StoreConfig m_config;
    QThread m_thread;
    ReaderThread* m_worker = nullptr;
    std::atomic_bool m_stopping{false};
};

template <typename Work, typename Done> void RecordReader::read(QObject* context, Work work, Done done)
{
    using Result = std::invoke_result_t<Work&, RecordQueries*>;
    post([this, context = QPointer<QObject>(context), work = std::move(work),
          done = std::move(done)](RecordQueries* queries) mutable {
        auto result = std::make_shared<Result>(work(queries));
        QMetaObject::invokeMethod(
            this,
            [context, done = std::move(done), result]() mutable {
                if (context)
                    done(std::move(*result));
            },
            Qt::QueuedConnection);
    });
}

} // namespace record

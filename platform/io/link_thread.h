#pragma once

#include <QObject>
#include <QString>
#include <QThread>
#include <memory>
#include <utility>

namespace veska::io {

// The part of a link that owns its port or socket. It lives on the link's own thread: it
// creates what it owns when the thread starts and destroys it there when the link stops.
class LinkWorker : public QObject {
    Q_OBJECT
  public:
    // On the link's thread: opens the port or socket; an error text when that failed at once.
    virtual QString start() = 0;
    // On the link's thread: closes and destroys what start() created.
    virtual void stop() = 0;
};

// A thread with an event loop that runs one worker. Calls reach the worker queued; only
// start and stop wait for it, and both are short (no waiting on a peer).
class LinkThread {
  public:
    explicit LinkThread(std::unique_ptr<LinkWorker> worker);
    ~LinkThread();
    LinkThread(const LinkThread&) = delete;
    LinkThread& operator=(const LinkThread&) = delete;

    QString start();
    void stop();
    bool running() const { return thread_.isRunning(); }

    // Runs `step` on the link's thread, later; the caller goes on at once.
    template <typename Step>
    void post(Step step) {
        QMetaObject::invokeMethod(worker_.get(), std::move(step), Qt::QueuedConnection);
    }
    LinkWorker& worker() { return *worker_; }

  private:
    QThread thread_;
    std::unique_ptr<LinkWorker> worker_;
};

}  // namespace veska::io

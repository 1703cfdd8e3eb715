#include "link_thread.h"

namespace veska::io {

LinkThread::LinkThread(std::unique_ptr<LinkWorker> worker) : worker_(std::move(worker)) {
    worker_->moveToThread(&thread_);
}

LinkThread::~LinkThread() {
    stop();
}

QString LinkThread::start() {
    if (thread_.isRunning()) return {};
    thread_.start();
    QString error;
    QMetaObject::invokeMethod(
        worker_.get(), [this] { return worker_->start(); }, Qt::BlockingQueuedConnection, &error);
    return error;
}

// The worker is destroyed with the link, after its thread has ended, so no event of its
// thread can reach it any more.
void LinkThread::stop() {
    if (!thread_.isRunning()) return;
    QMetaObject::invokeMethod(
        worker_.get(), [this] { worker_->stop(); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

}  // namespace veska::io

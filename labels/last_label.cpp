/*
 * Keeps the last sent label behind one mutex, so a reader gets bytes and number from the same
 * send.
 */
#include "labels/last_label.h"

#include <mutex>

namespace veska::labels {
namespace {

std::mutex guard;
SentLabel last;

}  // namespace

void recordSentLabel(const QByteArray& bytes) {
    const std::lock_guard lock(guard);
    last.bytes = bytes;
    ++last.number;
}

SentLabel lastSentLabel() {
    const std::lock_guard lock(guard);
    return last;
}

}  // namespace veska::labels

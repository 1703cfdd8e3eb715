/*
 * Gathers bytes in a buffer that lasts from one feed() to the next, and moves it out as a message
 * at a line end or when complete() says so.
 */
#include "message_framer.h"

#include <utility>

namespace veska::io {

QList<QByteArray> MessageFramer::feed(QByteArrayView bytes) {
    QList<QByteArray> messages;
    if (rule_.perRead) {
        if (!bytes.isEmpty()) messages.push_back(bytes.toByteArray());
        return messages;
    }
    for (const char c : bytes) {
        if (c == '\r' || c == '\n') {
            // CR LF ends one message, not two: the LF finds the buffer empty.
            if (!buffer_.isEmpty()) messages.push_back(flush());
            continue;
        }
        buffer_.append(c);
        // Checked after each byte: with a fixed length of 4, "ABCDEF" gives "ABCD" and "EF" stays
        // waiting.
        if (complete()) messages.push_back(flush());
    }
    return messages;
}

QByteArray MessageFramer::flush() {
    return std::exchange(buffer_, {});
}

bool MessageFramer::complete() const {
    if (rule_.fixedLength > 0 && buffer_.size() >= rule_.fixedLength) return true;
    return rule_.endMark != 0 && buffer_.back() == rule_.endMark &&
           buffer_.size() >= rule_.endMarkFrom;
}

}  // namespace veska::io

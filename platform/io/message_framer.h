#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace veska::io {

// How a link's byte stream is cut into messages. A CR or LF always ends the message being
// gathered and is dropped, so that peers which end their lines are understood too.
struct FramingRule {
    qsizetype fixedLength = 0;  // a message is cut when it reaches this length (0: none)
    char endMark = 0;           // a message ends with this character, kept (0: none)
    qsizetype endMarkFrom = 0;  // ... once the message holds at least this many characters
    bool perRead = false;       // each read is one message, as it came (no other rule applies)
};

// Cuts one peer's stream into whole messages however the network splits or joins it. What
// is left when the stream goes quiet is taken with flush(), so that a peer that ends its
// messages with nothing at all is still heard.
class MessageFramer {
  public:
    explicit MessageFramer(FramingRule rule) : rule_(rule) {}

    QList<QByteArray> feed(QByteArrayView bytes);
    // The partial message, emptied; an empty array when nothing waits.
    QByteArray flush();
    bool pending() const { return !buffer_.isEmpty(); }

  private:
    bool complete() const;

    FramingRule rule_;
    QByteArray buffer_;
};

}  // namespace veska::io

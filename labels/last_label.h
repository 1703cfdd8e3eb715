#pragma once

#include <QByteArray>
#include <cstdint>

// The last label this process sent to a printer, as the printer got it: the station shows its
// picture. Written by the senders on any thread, read on the window thread.
namespace veska::labels {

struct SentLabel {
    QByteArray bytes;
    std::uint64_t number = 0;  // counts the labels sent; 0: none yet
};

void recordSentLabel(const QByteArray& bytes);
SentLabel lastSentLabel();

}  // namespace veska::labels

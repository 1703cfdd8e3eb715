/*
 * Feeds a packet framer byte pieces as they might arrive and compares the packets it signals with
 * the expected ones. Bytes before a start string are dropped, and a frame or a mark may be spread
 * over several pieces.
 */
#include <gtest/gtest.h>

#include "platform/io/packet_framer.h"

using veska::io::PacketFramer;

namespace {

struct FramerCase {
    const char* name;
    QByteArray start;
    QByteArray stop;
    bool include;
    QList<QByteArray> arrivals;
    QList<QByteArray> packets;
};

// Packets cut out of bytes that arrive in pieces, as a serial port delivers them.
TEST(PacketFramer, CutsPacketsByStartAndStopStrings) {
    // In "split frames" the x is dropped, "12" waits for "3", and "4" waits for "5". Without a
    // stop string the arrival's end closes the packet, so "zz#ab" gives "ab" and "cd", which has
    // no "#", gives nothing.
    const std::vector<FramerCase> cases = {
        {"split frames",
         "\x02",
         "\x03",
         false,
         {"x\x02"
          "12",
          "3\x03\x02"
          "4",
          "5\x03"},
         {"123", "45"}},
        {"marks kept",
         "\x02",
         "\x03",
         true,
         {"\x02"
          "1\x03"},
         {"\x02"
          "1\x03"}},
        {"start split", "<<", ">", false, {"a<", "<9>"}, {"9"}},
        {"stop before start", "[", "]", false, {"]x[1]"}, {"1"}},
        {"no start string", "", "\r\n", false, {"12\r", "\n34\r\n"}, {"12", "34"}},
        {"no stop string", "#", "", false, {"zz#ab", "cd"}, {"ab"}},
        {"no strings", "", "", false, {"ab", "cd"}, {"ab", "cd"}},
    };
    for (const FramerCase& c : cases) {
        // A new framer for each case keeps leftover bytes out of the next one.
        PacketFramer framer;
        framer.setStartString(c.start);
        framer.setStopString(c.stop);
        framer.setIncludeStrings(c.include);
        QList<QByteArray> packets;
        QObject::connect(&framer, &PacketFramer::packet,
                         [&](const QByteArray& p) { packets.append(p); });
        for (const QByteArray& bytes : c.arrivals) framer.feed(bytes);
        EXPECT_EQ(packets, c.packets) << c.name;
    }
}

}  // namespace

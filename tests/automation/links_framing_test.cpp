/*
 * Feeds byte streams to MessageFramer in various splits and steps Backoff through a series of
 * delays, with no socket and no real waiting. Each framer case gives a rule, the chunks as they
 * arrive, the messages they must yield and the bytes left over for flush.
 */
#include <gtest/gtest.h>

#include <QList>

#include "link_test_support.h"
#include "platform/io/backoff.h"
#include "platform/io/message_framer.h"

namespace veska::io {
namespace {

using namespace std::chrono_literals;

// No fixed length: a g ends the message, but only from position 26 on. In the 31-character sample
// it is the last byte.
const FramingRule kPlc{.fixedLength = 0, .endMark = 'g', .endMarkFrom = 26};
// 25 bytes, which include the sample's trailing space.
const FramingRule kAplipack{.fixedLength = 25, .endMark = 0, .endMarkFrom = 0};

struct Caso {
    const char* nome;
    FramingRule regra;
    QList<QByteArray> pedacos;
    QList<QByteArray> mensagens;
    QByteArray restante;
};

TEST(MessageFramer, CutsWholeMessagesHoweverTheStreamIsSplitOrJoined) {
    const QByteArray plc = "0000010010000000123R1 05 20345g";
    const QByteArray apli = "A0000X07 001001 05 20345 ";
    const Caso casos[] = {
        {"split", kPlc, {plc.left(7), plc.mid(7, 20), plc.mid(27)}, {plc}, {}},
        {"joined", kPlc, {plc + plc + plc.left(3)}, {plc, plc}, plc.left(3)},
        {"a g before position 26 is data", kPlc, {"000001001g"}, {}, "000001001g"},
        {"CR LF ends a line and is dropped", kPlc, {plc + "\r\n" + "junk\r\n"}, {plc, "junk"}, {}},
        {"fixed length split", kAplipack, {apli.left(1), apli.mid(1)}, {apli}, {}},
        {"fixed length joined", kAplipack, {apli + apli + "A0"}, {apli, apli}, "A0"},
        {"short line ended by LF", kAplipack, {"x\n"}, {"x"}, {}},
    };
    for (const Caso& c : casos) {
        MessageFramer framer(c.regra);
        QList<QByteArray> mensagens;
        for (const QByteArray& p : c.pedacos) mensagens += framer.feed(p);
        EXPECT_EQ(mensagens, c.mensagens) << c.nome;
        EXPECT_EQ(framer.flush(), c.restante) << c.nome;
        // flush must also empty the framer, or the rest would run into the next connection's first
        // message.
        EXPECT_FALSE(framer.pending()) << c.nome;
    }
}

TEST(Backoff, DoublesUpToTheCapAndStartsAgainOnlyAfterAStableConnection) {
    Backoff b(1000ms, 4000ms, 10000ms);
    const auto t0 = Backoff::Clock::now();
    EXPECT_EQ(b.nextDelay(), 1000ms);
    EXPECT_EQ(b.nextDelay(), 2000ms);
    EXPECT_EQ(b.nextDelay(), 4000ms);
    EXPECT_EQ(b.nextDelay(), 4000ms);
    b.connected(t0);
    b.disconnected(t0 + 3s);  // up for 3 s only: a peer that drops at once
    EXPECT_EQ(b.nextDelay(), 4000ms);
    // Up for 15 s, more than the 10 s that count as stable, so the delays start again at 1000 ms.
    b.connected(t0 + 10s);
    b.disconnected(t0 + 25s);
    EXPECT_EQ(b.nextDelay(), 1000ms);
    EXPECT_EQ(b.nextDelay(), 2000ms);
}

}  // namespace
}  // namespace veska::io

/*
 * Passes frames from one thread to another through a bounded queue, and checks order, the refusal
 * when full and how a waiting pop ends. A pop returns no frame when a stop is requested or its
 * time runs out.
 */
#include "platform/io/frame_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace veska::io {
namespace {

using namespace std::chrono_literals;

TEST(FrameQueue, ConsumerOnAnotherThreadGetsEveryFrameInOrder) {
    FrameQueue fila;
    std::vector<QByteArray> recebidos;
    std::jthread consumidor([&](std::stop_token stop) {
        while (recebidos.size() < 200) {
            if (auto frame = fila.pop(stop, 5s))
                recebidos.push_back(frame->bytes);
            else
                return;
        }
    });
    // If a push is refused the test returns here, and the jthread's destructor then requests the
    // stop that ends the consumer's pop.
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(fila.push({QByteArray::number(i), 7}));
    // The vector has no lock, so it may be read only after the consumer has ended.
    consumidor.join();
    ASSERT_EQ(recebidos.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(recebidos[i], QByteArray::number(i));
}

TEST(FrameQueue, FullQueueRefusesAndKeepsWhatItHolds) {
    FrameQueue fila(2);
    EXPECT_TRUE(fila.push({"a"}));
    EXPECT_TRUE(fila.push({"b"}));
    EXPECT_FALSE(fila.push({"c"}));
    EXPECT_EQ(fila.tryPop()->bytes, "a");
    EXPECT_TRUE(fila.push({"c"}));
    EXPECT_EQ(fila.size(), 2u);
}

TEST(FrameQueue, StopRequestEndsTheWaitWithoutAFrame) {
    FrameQueue fila;
    // Starts with a frame, so only an empty result from pop can satisfy the check.
    std::optional<Frame> resultado{Frame{"not set"}};
    std::jthread espera([&](std::stop_token stop) { resultado = fila.pop(stop, 60s); });
    espera.request_stop();
    espera.join();
    EXPECT_FALSE(resultado.has_value());
    EXPECT_FALSE(fila.pop({}, 1ms).has_value());
}

}  // namespace
}  // namespace veska::io

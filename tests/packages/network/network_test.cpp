/*
 * Checks when a request is sent or refused, how default routes are read from routing tables, and
 * how delayed work is run. A counting network shows whether a request got past the checks in send.
 * The worker runs jobs on a real second thread and must be drained before its results are read,
 * whereas RealTimeCalls and the simulated network answer while a headless game is stepped.
 */
#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "packages/network/network.h"
#include "packages/network/real_time_calls.h"
#include "packages/network/route_table.h"
#include "packages/network/simulated_network.h"
#include "packages/network/worker.h"
#include "tests/support/headless_game.h"

namespace {

// Its interface is always up and it never answers, so a request that gets as far as transmit is
// counted, and one that is done on return from send was ended by the base class.
class CountingNetwork final : public bl::net::Network {
  public:
    int transmitted = 0;

  protected:
    bool interfaceReachable() const override { return true; }
    void transmit(std::shared_ptr<bl::net::WebRequest>, double) override { ++transmitted; }
};

TEST(Network, ForcedOfflineNothingIsReachableAndRequestsFailAtOnce) {
    CountingNetwork net;
    EXPECT_TRUE(net.reachable());
    net.setForcedOffline(true);
    EXPECT_FALSE(net.reachable());
    auto request = net.send("HEAD", "https://example.com/", 5);
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), bl::net::WebRequest::Result::ConnectionError);
    EXPECT_EQ(net.transmitted, 0);
    net.setForcedOffline(false);
    // The count going from 0 to 1 shows that lifting the forced state lets requests through again.
    net.send("HEAD", "https://example.com/", 5);
    EXPECT_EQ(net.transmitted, 1);
}

TEST(Network, OnlyWebAddressesAreRequested) {
    CountingNetwork net;
    // Two other schemes, an address without a scheme and an empty one; each must be finished and
    // failed when send returns.
    for (const char* url : {"file:///etc/passwd", "ftp://example.com/", "example.com", ""}) {
        auto request = net.send("GET", url, 5);
        EXPECT_TRUE(request->isDone()) << url;
        EXPECT_FALSE(request->succeeded()) << url;
    }
    EXPECT_EQ(net.transmitted, 0);
}

TEST(Network, TheProbeAddressIsASetting) {
    CountingNetwork net;
    EXPECT_EQ(net.probeUrl(), bl::net::Network::kDefaultProbeUrl);
    net.setProbeUrl("http://127.0.0.1:8080/");
    EXPECT_EQ(net.probeUrl(), "http://127.0.0.1:8080/");
}

// The column heads of Linux's IPv4 route table. They go in front of the rows of each case, so a
// case without IPv4 rows still passes a table with its heading.
constexpr const char* kIpv4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

struct RouteCase {
    const char* name;
    const char* ipv4;
    const char* ipv6;
    std::vector<std::string> interfaces;
};

class DefaultRoutes : public ::testing::TestWithParam<RouteCase> {};

TEST_P(DefaultRoutes, AreFoundOnTheirInterfaces) {
    std::string v4 = std::string(kIpv4Header) + GetParam().ipv4;
    EXPECT_EQ(bl::net::defaultRouteInterfaces(v4, GetParam().ipv6), GetParam().interfaces);
}

// A default route has an all-zero destination and mask. The lowest flag bit marks it as up: 0003
// has that bit and counts, 0002 lacks it and doesn't. The loopback interface is left out even when
// its route is up.
INSTANTIATE_TEST_SUITE_P(
    Network, DefaultRoutes,
    ::testing::Values(
        RouteCase{"Ipv4Default",
                  "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
                  "wlan0\t0001A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0\n",
                  "",
                  {"wlan0"}},
        RouteCase{"OnlyALocalNetwork",
                  "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n",
                  "",
                  {}},
        RouteCase{"DefaultRouteNotUp",
                  "eth0\t00000000\t0101A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n",
                  "",
                  {}},
        RouteCase{"Ipv6Default",
                  "",
                  "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                  "fe800000000000000000000000000001 00000400 00000001 00000000 00450003 eth1\n"
                  "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                  "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200 lo\n",
                  {"eth1"}},
        RouteCase{"LoopbackNeverCounts",
                  "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n",
                  "",
                  {}},
        RouteCase{"Garbage", "this is not a table\n", "neither is this\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Worker, RunsJobsInOrderOffTheCallingThread) {
    // Both results are declared outside the block because the worker writes to them until it is
    // destroyed.
    std::vector<int> order;
    std::thread::id ranOn;
    {
        bl::net::Worker worker;
        for (int i = 0; i < 5; ++i)
            worker.post([&order, i] { order.push_back(i); });
        worker.post([&ranOn] { ranOn = std::this_thread::get_id(); });
        // Waits for the jobs posted so far. Without it this thread would read the vector while the
        // worker may still be adding to it.
        worker.drain();
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
        EXPECT_NE(ranOn, std::this_thread::get_id());
        // Not drained on purpose: the worker's destructor, at the end of the block, has to run it.
        worker.post([&order] { order.push_back(5); });
    }
    EXPECT_EQ(order.size(), 6u) << "queued jobs run before the worker goes";
}

TEST(RealTimeCalls, AnswerAfterTheirLatencyEvenWhileFrozenAndNeverAfterTheOwnerIsGone) {
    bl::test::HeadlessGame game;
    // Game time stands still from here, so an answer can come only from a clock that ignores the
    // time scale.
    game.engine().time().setTimeScale(0);
    int answers = 0;
    {
        bl::net::RealTimeCalls calls(game.engine());
        calls.after(0.5, [&answers] { ++answers; });
        game.runFor(0.45);
        EXPECT_EQ(answers, 0);
        // 0.45 and 0.1 make 0.55 seconds, just past the latency of 0.5.
        game.runFor(0.1);
        EXPECT_EQ(answers, 1);
        // Still waiting when the block ends and its owner goes; the second that follows must not
        // run it.
        calls.after(0.5, [&answers] { ++answers; });
    }
    game.runFor(1);
    EXPECT_EQ(answers, 1);
}

TEST(RealTimeCalls, AnAnswerThatThrowsIsLogged) {
    bl::test::HeadlessGame game;
    bl::net::RealTimeCalls calls(game.engine());
    calls.after(0, [] { throw std::runtime_error("boom"); });
    // The exception has to be caught inside the step, or it would leave the game loop and fail the
    // test here.
    game.step();
    EXPECT_TRUE(game.logged("a service's answer failed: boom"));
}

TEST(SimulatedNetwork, AnswersTheSameOnEveryMachine) {
    bl::test::HeadlessGame game;
    bl::net::SimulatedNetwork net(game.engine());
    EXPECT_TRUE(net.reachable());
    auto probe = net.send("HEAD", "https://example.com/", 10);
    auto document = net.send("GET", "https://example.com/config.json", 10);
    // Stops 0.05 seconds short of the latency; the next run ends 0.05 past it.
    game.runFor(bl::net::SimulatedNetwork::kLatencySeconds - 0.05);
    EXPECT_FALSE(probe->isDone());
    game.runFor(0.1);
    EXPECT_TRUE(probe->succeeded());
    EXPECT_EQ(document->responseCode(), 404);
    net.setForcedOffline(true);
    EXPECT_FALSE(net.reachable());
    // No time is run after this send, so the failure must be there at once, without the usual
    // latency.
    EXPECT_FALSE(net.send("HEAD", "https://example.com/", 10)->succeeded());
}

}  // namespace

/*
 * Runs the request layer and the HTTP client against a real server process, while time moves only
 * by hand. Handlers and events write into one shared log, so a test can check both what happened
 * and in which order. A test usually sends, calls settle to deliver the replies, and calls pass to
 * move the clock and let timeouts fire. The layer keeps its state in statics, so the fixture sets
 * them up for a test and resets them afterwards.
 */
#include "net/request_layer.h"

#include <gmock/gmock.h>

#include "core/clock.h"
#include "core/log.h"
#include "core/random.h"
#include "harness/server_process.h"
#include "net/operations.h"
#include "net/remoting_connect.h"
#include "net/server_clock.h"
#include "platform/http/http.h"
#include "support/temp_folder.h"

using namespace SendAndSelect;
using namespace SendServiceAMFFun;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Differs from the client's start of 1,600,000,000 seconds, so a test can tell whose time was
// taken.
constexpr double kServerSeconds = 1'700'000'000;

/// The request layer against a real server. Guest registration stands for any ordinary operation.
class RequestLayer : public testing::Test, public Owner {
public:
    // The server is a member and already running here, so its address is known. The clock is
    // replaced before the layer is set up.
    RequestLayer() {
        Clock::use(&time);
        setConnectNet(server.url() + "/gateway/?v=9.0.0", "http_api");
        for (const std::string_view name :
             {NetEvent::ERROR_BROADCAST, NetEvent::ERROR_SERVICE, NetEvent::NET_TIMEOUT}) {
            $SendServiceAMFDispatcher->on(name, this, &RequestLayer::noteEvent);
        }
        getConnectNetRemoting()->on(RemotingConnect::NET_ERROR, this, &RequestLayer::noteEvent);
    }

    ~RequestLayer() override {
        reset();
        Http::reset();
        // The clock points at a member of this fixture and must let go of it before that member is
        // destroyed.
        Clock::use(nullptr);
    }

    // The log keeps the types in order, but eventData holds just the latest event's data.
    void noteEvent(const Event& event) {
        log.emplace_back(event.type);
        eventData = event.data;
    }

    // Leaves the bare name in the log on success and the name with "failed" on failure, so one
    // entry shows which handler ran.
    void send(const Operation& operation, const std::string& name, const Value& params = {}) {
        operation(params, {},
                  drawOn(
                      this, [](RequestLayer& test, const std::string& what) { test.log.push_back(what); }, name),
                  OnStage<>(drawOn(
                      this, [](RequestLayer& test, const std::string& what) { test.log.push_back(what + " failed"); },
                      name)));
    }

    /// Delivers every reply that the server is not holding.
    void settle() {
        // Held replies stay in flight, and waiting for zero would not end. The manual clock stands
        // still here, so no request times out meanwhile.
        while (Http::inFlight() > server.heldCount()) {
            Http::poll();
            Http::wait(2);
        }
    }

    void pass(double seconds) {
        // The clock counts milliseconds. One poll follows the whole jump, so the layer sees it as
        // a single step.
        time.advance(seconds * 1000);
        poll();
    }

    std::vector<std::string> takeLog() { return std::exchange(log, {}); }

    ManualTime time{1'600'000'000'000};
    ServerProcess server;
    std::vector<std::string> log;
    Value eventData;
    Value reply;
};

TEST_F(RequestLayer, AReplyLiftsTheVeilSetsTheClockAndReachesItsHandler) {
    for (const std::string_view name : {NetEvent::EVENT_SEND, NetEvent::EVENT_RE}) {
        $SendServiceAMFDispatcher->on(name, this, [this](const Event& event) { noteEvent(event); });
    }
    $uid = "7";
    // The send writes its actionID into this very object, although it is const here. That is why
    // the id can be read from it below.
    const Value params = Value::object({{"nowLoading", true}, {"holdLoading", true}});
    send_user_default_register(params, {}, drawOn(this, [](RequestLayer& test, const Value& received) {
                                   test.log.push_back((test.reply = received)["method"].text());
                               }));
    EXPECT_EQ(eventData["nowLoading"], true);
    // The id is the letter a, the client's time in milliseconds and up to nine more digits.
    EXPECT_THAT(params["actionID"].text(), testing::MatchesRegex("a1600000000000[0-9]{1,9}"));

    settle();
    EXPECT_THAT(log, ElementsAre("event_send", "event_re", "user.default_register"));
    EXPECT_EQ(eventData["holdLoading"], true);
    EXPECT_EQ(reply["params"], params);
    EXPECT_EQ(server.calls().at(0).uid, "7");
    EXPECT_EQ($systemTimer_nowSecond, kServerSeconds);
    EXPECT_EQ($serviceTimeOutNum, 0);
}

// The first request is still pending when "double tap" is sent, which fails at once. The handler's
// own send fails too, because the method is freed after the handler returns. So two of the four
// sends reach the server.
TEST_F(RequestLayer, AMethodIsBlockedUntilItsHandlerHasReturned) {
    send_user_default_register(
        {}, {}, drawOn(this, [](RequestLayer& test) { test.send(send_user_default_register, "from the handler"); }));
    const Value untouched = Value::object();
    send(send_user_default_register, "double tap", untouched);
    settle();
    send(send_user_default_register, "later");
    settle();

    EXPECT_THAT(log, ElementsAre("double tap failed", "from the handler failed", "later"));
    // A blocked request is turned away before an actionID is written into its parameters.
    EXPECT_TRUE(untouched.empty());
    EXPECT_EQ(server.calls().size(), 2u);
}

TEST_F(RequestLayer, AHandlerThatThrowsStillFreesItsMethod) {
    send_user_default_register({}, [](const Value&) { throw std::runtime_error("broken"); });
    settle();
    EXPECT_EQ(Log::takeFaults().size(), 1u);
    EXPECT_THAT(pendingMethods(), IsEmpty());
}

TEST_F(RequestLayer, ARefusalIsBroadcastAndFailsTheRequest) {
    server.refuseNext("user.default_register", 100001);
    send(send_user_default_register, "guest");
    settle();
    EXPECT_THAT(log, ElementsAre("error_broadcast", "guest failed"));
    EXPECT_EQ(eventData["return_code"], 100001);
    EXPECT_THAT(pendingMethods(), IsEmpty());
}

// Unlike a refusal, a fault does not call the failure handler, since the request may still be
// resent. Once reSetServiceData has given it up, the next poll fails it without a net_timeout
// event.
TEST_F(RequestLayer, AFaultLeavesTheRequestPendingUntilItIsForgotten) {
    server.faultNext("user.default_register");
    send(send_user_default_register, "guest");
    settle();
    EXPECT_THAT(takeLog(), ElementsAre("error_service"));
    EXPECT_EQ(eventData["actions"], Value::array({"user.default_register"}));

    reSetServiceData();
    pass(120);
    EXPECT_THAT(log, ElementsAre("guest failed"));
}

TEST_F(RequestLayer, ALostReplyTimesOutEvenWhenAnotherArrivedAndItsResendKeepsTheId) {
    server.holdNext("user.default_register");
    send(send_user_default_register, "guest");
    pass(30);
    send(send_get_config, "config");
    settle();
    // The config request went out and was answered at 30 seconds, and the limit of 60 runs from
    // there: nothing happens at 89.9, the timeout comes at 90. The 120 seconds after it bring no
    // second event.
    pass(59.9);
    EXPECT_THAT(takeLog(), ElementsAre("config"));
    pass(0.1);
    pass(120);
    EXPECT_THAT(takeLog(), ElementsAre("net_timeout"));

    reSend();
    settle();
    // Now the first reply arrives as well, after the resend was answered. The handler must still
    // run just once.
    server.release();
    settle();
    EXPECT_THAT(log, ElementsAre("guest"));
    const auto calls = server.calls("user.default_register");
    ASSERT_EQ(calls.size(), 2u);
    // Equal parameters include the actionID, by which both calls can be known as one request.
    EXPECT_EQ(calls[0].params, calls[1].params);
}

TEST_F(RequestLayer, ABrokenConnectionIsReportedOnceAndARetryWorks) {
    server.stop();
    send(send_user_default_register, "guest");
    settle();
    server.restart();
    server.dropNext("user.default_register");
    reSend();
    settle();
    reSend();
    settle();
    EXPECT_THAT(log, ElementsAre("NET_ERROR", "NET_ERROR", "guest"));
}

// A background request fails quietly after 60 seconds, with no net_timeout. A resend fails it
// instead of sending it again, so the server counts one call for each of the two sends.
TEST_F(RequestLayer, BackgroundRequestsAreNeitherTimedNorResent) {
    server.holdNext("user.get_radio");
    send(send_user_get_radio, "radio");
    settle();
    EXPECT_EQ($serviceTimeOutNum, 0);
    pass(60);
    EXPECT_THAT(takeLog(), ElementsAre("radio failed"));

    server.holdNext("user.get_radio");
    send(send_user_get_radio, "next poll");
    settle();
    reSend();
    settle();
    EXPECT_THAT(log, ElementsAre("next poll failed"));
    EXPECT_EQ(server.calls().size(), 2u);
}

TEST_F(RequestLayer, TheForcedGuideAnswersInsideTheSend) {
    hooks.isForcedGuide = [] { return true; };
    hooks.guideData = [](std::string_view method) { return Value(method); };
    send_user_star_up({}, {}, drawOn(this, [](RequestLayer& test, const Value& answer) {
                          test.log.push_back(answer["data"].text());
                      }));
    // The log is filled without settle, so the handler ran before the send returned. No server
    // time came with the answer, and the clock stays at 0.
    EXPECT_THAT(takeLog(), ElementsAre("user.star_up"));
    EXPECT_EQ(Http::inFlight(), 0);
    EXPECT_EQ($systemTimer_nowSecond, 0);

    // These two operations go to the server even while the guide is forced.
    send_get_config();
    send_user_do_guide();
    EXPECT_EQ(Http::inFlight(), 2);
}

TEST_F(RequestLayer, TheResendTestLosesRepliesButDeliversEachOnce) {
    // A fixed seed makes the same replies get lost on each run.
    Random::seed(1);
    hooks.losesReplies = [] { return true; };
    constexpr std::size_t kRequests = 20;
    for (std::size_t i = 0; i < kRequests; ++i) {
        send(send_user_default_register, "guest");
        settle();
    }
    // A request still pending after settle would block the next one and leave "guest failed" here.
    // More calls than requests prove that resending took place.
    EXPECT_EQ(log, std::vector<std::string>(kRequests, "guest"));
    EXPECT_GT(server.calls().size(), kRequests);
}

TEST_F(RequestLayer, TheClockTicksFromTheFirstReplyAndCatchesUpAfterTheBackground) {
    int ticks = 0;
    $serviceTimeCallFunBySec = [&ticks] { ++ticks; };
    pass(5);
    EXPECT_EQ($systemTimer_nowSecond, 0);

    setSystem(1000.5);
    pass(2.5);
    setSystem(900);
    // The 2.5 seconds gave two ticks and left half a second over. With this half it makes a third
    // tick, which takes 900 to 901.
    pass(0.5);
    EXPECT_EQ($systemTimer_nowSecond, 901);

    pauseClock();
    pass(120);
    EXPECT_EQ($systemTimer_nowSecond, 901);
    resumeClock();
    // A second resume must not add the time away again.
    resumeClock();
    poll();
    EXPECT_EQ($systemTimer_nowSecond, 901 + 119);
    // The time away is added in one go, without calling the tick function for the seconds missed.
    EXPECT_EQ(ticks, 3);

    // A reply that arrives in the background must not have the time away added to it again.
    pauseClock();
    pass(100);
    setSystem(5000);
    pass(11);
    resumeClock();
    // Counted from the reply, 11 seconds passed, which gives 5010 by the same rule that turned 120
    // into 119 above.
    EXPECT_EQ($systemTimer_nowSecond, 5010);
}

TEST_F(RequestLayer, HttpFetchesOnlyWebAddressesAndSparesAnOwnerThatIsGone) {
    const auto note = [this](const Http::Response& response) { log.push_back(concat(response.status, response.ok())); };
    for (const std::string& url :
         {server.url() + "/notice/", server.url() + "/none", std::string("file:///etc/passwd")}) {
        Http::get(this, url, note);
        settle();
    }
    Owner gone;
    Http::get(&gone, server.url() + "/notice/", note);
    // The owner goes while its request is under way. The request is dropped, and its handler adds
    // no fourth entry to the log.
    gone.dispose();
    Http::poll();
    EXPECT_EQ(Http::inFlight(), 0);
    EXPECT_THAT(log, ElementsAre("200true", "404false", "0false"));
}

TEST_F(RequestLayer, HttpsRefusesACertificateThatNobodyVouchesFor) {
    const TempFolder folder;
    // The certificate names the right address but is signed by itself, so a refusal concerns the
    // signature and not the name. Port 0 lets the system pick a free one, and the time limit ends
    // the server if nobody connects.
    const std::string serveOnce =
        concat("cd '", folder.path(),
               "' && exec 2>/dev/null && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes"
               " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout key -out certificate"
               " && timeout 60 openssl s_server -accept 127.0.0.1:0 -naccept 1 -www -key key -cert certificate");
    const std::unique_ptr<FILE, decltype(&pclose)> impostor(popen(serveOnce.c_str(), "r"), pclose);
    int port = 0;
    // Reads the output until the line that tells the chosen port. Other lines leave port at 0, and
    // so does an early end, which the assertion catches.
    for (char line[200]; port == 0 && std::fgets(line, sizeof line, impostor.get());) {
        std::sscanf(line, "ACCEPT 127.0.0.1:%d", &port);
    }
    ASSERT_NE(port, 0);

    Http::get(this, concat("https://127.0.0.1:", port),
              [this](const Http::Response& response) { log.push_back(concat(response.status, " ", response.error)); });
    settle();
    EXPECT_THAT(log, ElementsAre(testing::MatchesRegex("0 .*certificate.*")));
}

}  // namespace

#include "drive/driver.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "app/application.h"
#include "battle/scene/game_map.h"
#include "core/files.h"
#include "core/log.h"
#include "core/random.h"
#include "drive/held_bytes.h"
#include "drive/monkey.h"
#include "drive/scene_search.h"
#include "drive/usual_data.h"
#include "editions/edition_table.h"
#include "editions/simulated/simulated_sdk.h"
#include "game/global/app_state.h"
#include "game/global/edition_checks.h"
#include "game/global/local_store.h"
#include "game/global/main_config.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/ports/guide.h"
#include "game/ui/game.h"
#include "game/ui/layout_ui_pop.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "net/operations.h"
#include "net/request_layer.h"
#include "platform/http/http.h"
#include "platform/socket/tcp_socket.h"
#include "screens/login/layout_ui_service.h"
#include "screens/login/panel_service_main.h"

namespace {

constexpr double kStepMs = Host::kStepSeconds * 1000;
constexpr double kSettleSeconds = 0.5;
constexpr double kDoorSeconds = 2;
/// Real time, after which a server that has neither answered nor held a request counts as hung.
constexpr std::chrono::seconds kReplyPatience{60};
/// The longest that one wait for replies sleeps. Any traffic of a transfer wakes it at once, so this only bounds how
/// often the checks around it run while the server takes its time; a short one had them poll hundreds of times. A
/// server that holds a reply says so only when asked, so then the count is asked again soon.
constexpr int kReplyWaitMs = 50;
constexpr int kHeldReplyWaitMs = 2;

std::optional<Point> topmostReachable(std::string_view query) {
    const std::vector<DisplayObject*> matches = SceneSearch::findAll(query);
    for (auto match = matches.rbegin(); match != matches.rend(); ++match) {
        if (const auto point = SceneSearch::reachablePoint(**match)) return point;
    }
    return {};
}

/// A traditional edition is served the world in its own script, as an English one is served the English world.
bool readsTraditional(const Driver::Options& options) {
    if (options.english || options.edition.empty() || !options.device) return false;
    using namespace GlobalStaticConst;
    const Device::Platform platform = options.device->platform;
    return MainConfig::readsTraditional(options.edition, platform == Device::Platform::ios ? SYS_MANUFACTURER_IOS
                                                         : platform == Device::Platform::android
                                                             ? SYS_MANUFACTURER_ANDROID
                                                             : SYS_MANUFACTURER_WIN);
}

/// The account is one of the game's own, so the request is made as the local edition would, whichever is running.
void sendLoginAsOwnAccount(const ServerProcess::Account& account) {
    using namespace GlobalLocalStore;
    const std::string edition = std::exchange($pf_type_curr, PF_TYPE_LOCAL);
    const std::string sdkUser = std::exchange($pf_token_curr, account.name);
    const std::string sdkToken = std::exchange($pf_uid_curr, account.password);
    static_cast<PanelServiceMain*>(loginLayer()->childByName(GlobalConstUIName::SERVICE_MAIN))->sendLoginService();
    $pf_type_curr = edition;
    if (GlobalFunction::check_useTulnarID()) return;
    $pf_token_curr = sdkUser;
    $pf_uid_curr = sdkToken;
}

}  // namespace

Driver::Driver(Player player, Options options)
    : mOptions(std::move(options)),
      mHome(Files::makeTemporaryFolder("client")),
      mServer({.veteran = mOptions.newcomersAreVeterans,
               .english = mOptions.english,
               .traditional = readsTraditional(mOptions)}),
      mObjectsAtStart(RefCounted::liveCount()),
      mTexturesAtStart(Texture::liveCount()) {
    mTime.setWallMs(mServer.clockMs());
    Clock::use(&mTime);
    Random::seed(1);

    if (player == Player::beginner || player == Player::veteran) {
        mAccount = mServer.makeAccount(player == Player::veteran ? ServerProcess::Start::veteran
                                                                 : ServerProcess::Start::named);
        if (mOptions.record.exists()) mServer.editPlayer(mOptions.record);
    }
    if (mOptions.prepare) mOptions.prepare(mServer);
    // What came before may have moved the server's clock on, as over days in which the game was not played.
    mTime.setWallMs(mServer.clockMs());

    startClient();
    // A device that has played before is not shown the terms.
    if (mAccount) GlobalLocalStore::setServiceId(mAccount->zone);
    if (player == Player::launching || !mOptions.waitsOutLoading) return;
    finishLoading();
    if (mAccount) playThroughTheStore();
    if (mAccount && mOptions.logsIn) logIn(*mAccount);
}

void Driver::playThroughTheStore() {
    using namespace GlobalLocalStore;
    // A phone's edition without own accounts logs in as whoever its store logged in as the game started.
    if (!mOptions.device || isEdition({PF_TYPE_LOCAL}) || GlobalFunction::check_useTulnarID()) return;
    if ($pf_token_curr.empty()) return;
    mAccount = mServer.moveToStoreAccount(*mAccount, $pf_type_curr, $pf_token_curr, $pf_uid_curr);
    mThroughTheStore = true;
}

Driver::Driver(const Resumption& resumption, Options options)
    : mOptions(std::move(options)),
      mHome(resumption.home),
      mOwnsHome(false),
      mServer(resumption.server),
      mObjectsAtStart(RefCounted::liveCount()),
      mTexturesAtStart(Texture::liveCount()) {
    mTime.setWallMs(mServer.clockMs());
    Clock::use(&mTime);
    // Another start of the client draws other request ids, as another device would.
    Random::seed(std::uint64_t(mServer.clockMs()));
    startClient();
    finishLoading();
    using namespace GlobalLocalStore;
    if (!getQuickUID().empty()) mAccount = {.name = getQuickUID(), .password = getQuickPW(), .zone = getServiceId()};
}

Driver::~Driver() {
    mApplication.reset();
    SimulatedSdk::sales = {};
    Device::reset();
    Clock::use(nullptr);
    if (!mOwnsHome) return;
    std::error_code ignored;
    std::filesystem::remove_all(mHome, ignored);
}

void Driver::startClient() {
    const std::string file = mHome + "/override.xml";
    Files::write(file, concat("<ini><server>", mServer.url(), "</server><height>", mOptions.height,
                              "</height><isEnglish>", int(mOptions.english), "</isEnglish><storeKey>",
                              mServer.storeKey(), "</storeKey>", mOptions.overrides, "</ini>"));
    Device::setHome(mHome);
    Device::setBrowser([this](const std::string& url) { mOpenedUrls.push_back(url); });
    mApplication =
        std::make_unique<Application>(LaunchOptions{file, mOptions.device, mOptions.edition, !mOptions.windowed});
    SendAndSelect::hooks.firstSending = [this](std::string_view, const Value& params) {
        if (!mTouching) return;
        mTouchOfRequest[params["actionID"].text()] = mTouches;
        if (mTellTouchOfRequest) mTellTouchOfRequest(params["actionID"].text(), mTouches);
    };
    // The touch in which a store asks the player to pay is the one that meant the receipts of that sale.
    SimulatedSdk::sales.asked = [this] { return mTouching ? mTouches : 0; };
    SimulatedSdk::sales.sold = [this](const std::string& receipt, int touch) {
        if (touch > 0) mTouchOfReceipt[receipt] = touch;
    };
    if (mOptions.closesScreensBeforeReplies != Closing::never) {
        SendAndSelect::hooks.beforeReply = [this](std::string_view method) {
            // Nor can a player leave the screens of the first guide, whose every step waits for the one before.
            if (!GlobalData::$mGameClassObject || GameMap::currentMap || GlobalData::$isForceGuide()) return;
            std::string asker = popUp();
            // The hub stays: it is where every other screen leaves for.
            if (asker.empty()) asker = screen();
            if (asker.empty() || asker == GlobalConstUIName::CENTER_MAIN) return;
            const bool first = mClosedBeforeReplies.insert(concat(asker, ' ', method)).second;
            if (first || mOptions.closesScreensBeforeReplies == Closing::beforeEveryReply) {
                closeTopScreen();
            }
        };
    }
}

void Driver::closeTopScreen() {
    // A fight's reply is the battle's, which takes the stage from the screens whatever they are.
    if (!GlobalData::$mGameClassObject || GameMap::currentMap) return;
    if (PanelBase* top = game().mLayoutUIPop ? game().mLayoutUIPop->top() : nullptr) return top->dispose();
    if (router() && !router()->mCurrPanel.empty() && router()->mCurrPanel != GlobalConstUIName::CENTER_MAIN) {
        router()->reopen(GlobalConstUIName::CENTER_MAIN);
    }
}

void Driver::restartClient() {
    mApplication.reset();
    startClient();
}

void Driver::endClient() {
    mApplication.reset();
}

void Driver::finishLoading() {
    waitUntil([] { return GlobalData::$mGameClassObject && GlobalData::$load2Status > 0; });
    static GuideControl noGuide;
    if (!mOptions.guided) Port<GuideControl>::connect(&noGuide);
}

void Driver::logIn(const ServerProcess::Account& account) {
    waitUntil([] { return loginLayer(); });
    sendLogIn(account);
    // The terms, the account pop-up and the notices of the login screen are of no interest here.
    waitUntil([] {
        if (!router()) game().closePopUp();
        return router();
    });
    settle();
}

void Driver::sendLogInAgain() {
    keepBoundAccount();
    keepNewPassword();
    sendLogIn(mAccount.value());
}

void Driver::keepBoundAccount() {
    for (const ServerProcess::Call& call : server().calls("user.bind")) {
        if (call.code != 0 || call.params["def_session_key"].text() != mAccount.value().name) continue;
        mAccount->name = call.params["session_key"].text();
        mAccount->password = call.params["sessionid"].text();
    }
}

void Driver::keepNewPassword() {
    using namespace GlobalLocalStore;
    if (mAccount && getTulnarUID() == mAccount->name && !getTulnarPW().empty()) mAccount->password = getTulnarPW();
}

void Driver::sendLogIn(const ServerProcess::Account& account) {
    using namespace GlobalLocalStore;
    GlobalData::$mServiceID = account.zone;
    if (mThroughTheStore) {
        // As the store's own login left them, should the player have switched its account on the way.
        $pf_token_curr = account.name;
        $pf_uid_curr = account.password;
        return static_cast<PanelServiceMain*>(loginLayer()->childByName(GlobalConstUIName::SERVICE_MAIN))
            ->sendLoginService();
    }
    setQuickUID(account.name);
    setQuickPW(account.password);
    sendLoginAsOwnAccount(account);
}

std::vector<std::string> Driver::finish() {
    mApplication.reset();
    std::vector<std::string> problems = Log::takeFaults();
    if (const int objects = RefCounted::liveCount() - mObjectsAtStart; objects > 0) {
        problems.push_back(concat(objects, " objects were left alive"));
    }
    if (const int textures = Texture::liveCount() - mTexturesAtStart; textures > 0) {
        problems.push_back(concat(textures, " textures were left alive"));
    }
    return problems;
}

ServerProcess& Driver::server() {
    const double lag = std::floor(mServerLagMs);
    if (lag > 0 && mServer.isRunning()) {
        mServer.advanceClock(lag);
        mServerLagMs -= lag;
    }
    return mServer;
}

Value Driver::player() const {
    return GlobalData::$userData();
}

Host& Driver::host() {
    return mApplication->host();
}

void Driver::awaitReplies() {
    const auto giveUp = std::chrono::steady_clock::now() + kReplyPatience;
    while (Http::inFlight() > 0 && Http::inFlight() > (server().isRunning() ? mServer.heldCount() : 0)) {
        if (std::chrono::steady_clock::now() > giveUp) throw std::runtime_error("The server does not answer");
        Log::guarded("replies", Http::poll);
        if (Http::inFlight() > 0) Http::wait(mServer.mayHold() ? kHeldReplyWaitMs : kReplyWaitMs);
    }
}

void Driver::step() {
    const int asked = Http::inFlight();
    awaitReplies();
    mTime.advance(kStepMs);
    mServerLagMs += kStepMs;
    Log::guarded("services", Application::pollServices);
    // A reply may have come with lines that its request made the chat server push.
    settleSockets(Http::inFlight() < asked);
    host().step();
}

void Driver::settleSockets(bool repliesCame) {
    if (TcpSocket::live() == 0) return;
    const auto giveUp = std::chrono::steady_clock::now() + kReplyPatience;
    bool serverMayHaveSpoken = repliesCame;
    while (true) {
        // Connecting and writing take real time; virtual time waits for them.
        while (TcpSocket::underWay() > 0) {
            if (std::chrono::steady_clock::now() > giveUp) throw std::runtime_error("A socket does not move on");
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            Log::guarded("socket", TcpSocket::poll);
        }
        if (!serverMayHaveSpoken && TcpSocket::traffic() == mSocketTraffic) return;
        mSocketTraffic = TcpSocket::traffic();
        serverMayHaveSpoken = false;
        // What the chat server answers to what was written, and what the requests pushed, is read in this step.
        if (server().isRunning() && !server().isPaused()) server().settleChat();
        Log::guarded("socket", TcpSocket::poll);
    }
}

void Driver::wait(double seconds) {
    for (double steps = std::round(seconds / Host::kStepSeconds); steps > 0; --steps) step();
    awaitReplies();
}

void Driver::skipTime(double ms) {
    server().advanceClock(ms);
    mTime.advance(ms);
}

void Driver::settle() {
    wait(kSettleSeconds);
}

void Driver::waitUntil(const std::function<bool()>& condition, double maxSeconds) {
    constexpr double kLookEverySeconds = 0.1;
    for (double waited = 0; !condition(); waited += kLookEverySeconds) {
        if (waited >= maxSeconds)
            throw std::runtime_error(concat("Waited ", maxSeconds, " s in vain. Shown:\n", tree()));
        wait(kLookEverySeconds);
    }
}

void Driver::waitFor(std::string_view query, double maxSeconds) {
    waitUntil([&] { return shows(query); }, maxSeconds);
}

Point Driver::pointOf(std::string_view query) const {
    if (const auto point = topmostReachable(query)) return *point;
    throw std::runtime_error(
        concat('"', query, shows(query) ? "\" cannot be reached" : "\" is not there", ". Shown:\n", tree()));
}

void Driver::scrollTo(std::string_view query) {
    constexpr int kMaxTurns = 100;
    const Size size = host().stage()->size();
    for (const double direction : {1.0, -1.0}) {
        for (int turn = 0; turn < kMaxTurns; ++turn) {
            if (topmostReachable(query)) return settle();
            host().stage()->wheel({size.width / 2, size.height * 0.6}, {0, 2 * direction});
            wait(0.1);
        }
    }
    pointOf(query);
}

void Driver::monkey(std::uint64_t seed, int taps) {
    const auto isAmongScreens = [] { return router() && router()->isOnStage(); };
    const bool beganAmongScreens = isAmongScreens();
    Monkey monkey(*this, seed);
    for (int i = 0; i < taps && !host().hasQuit(); ++i) monkey.act();
    while (beganAmongScreens && !host().hasQuit()) {
        // The doors of a fight that it has just asked for take a while to close.
        if (isAmongScreens()) wait(kDoorSeconds);
        if (isAmongScreens()) break;
        monkey.act();
    }
}

void Driver::open(const std::string& screenId, const std::any& data) {
    const Screen* entry = ScreenTable::find(screenId);
    if (!entry || !router()) throw std::runtime_error(concat("The screen ", screenId, " cannot be opened"));
    std::any given = data;
    if (!given.has_value()) {
        given = usualReply(
            screenId, [this](std::string_view method, const Value& params) { return server().call(method, params); });
    }
    router()->showPanel(screenId, false, entry->place == Screen::Place::popUp, supplyUsualData(screenId, given));
    settle();
}

bool Driver::shows(std::string_view query) const {
    return !SceneSearch::findAll(query).empty();
}

DisplayObject* Driver::find(std::string_view query) const {
    const std::vector<DisplayObject*> matches = SceneSearch::findAll(query);
    if (matches.empty()) throw std::runtime_error(concat('"', query, "\" is not there. Shown:\n", tree()));
    return matches.back();
}

std::size_t Driver::notesBytes() const {
    using HeldBytes::of;
    return of(mOpenedUrls) + of(mClosedBeforeReplies) + of(mTouchOfRequest) + of(mTouchOfReceipt);
}

std::vector<std::string> Driver::texts() const {
    return SceneSearch::texts();
}

std::string Driver::tree() const {
    return SceneSearch::tree();
}

void Driver::shot(const std::string& file) {
    if (!host().saveScreenshot(file)) throw std::runtime_error(concat("Cannot write ", file));
}

std::string Driver::screen() const {
    return router() ? router()->mCurrPanel : "";
}

std::string Driver::popUp() const {
    const PanelBase* top = GlobalData::$mGameClassObject && game().mLayoutUIPop ? game().mLayoutUIPop->top() : nullptr;
    return top ? top->name() : "";
}

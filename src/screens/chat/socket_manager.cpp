#include "screens/chat/socket_manager.h"

#include "core/json.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/logout.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/system_alert.h"
#include "game/global/ui_names.h"
#include "game/ports/chat_link.h"
#include "game/ui/game.h"
#include "game/ui/router.h"
#include "net/operations.h"
#include "platform/animation/animation_clock.h"
#include "platform/socket/tcp_socket.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kNotice{90010};
constexpr MessageId kChatLost{90738};
constexpr MessageId kOk{20021};
constexpr int kLoginExpired = 100000;
/// Client lines end CR LF LF; the chat server's own end CR LF.
constexpr std::string_view kClientLineEnd = "\r\n\n";

Ref<SocketManager> instance;
int generations = 0;

bool sameId(const Value& one, const Value& other) {
    return one.looseEquals(other) || one.text() == other.text();
}

bool isOwn(const Value& record) {
    return sameId(record["uid"], $userData()["uid"]) && sameId(record["zone"], $userData()["zone"]);
}

/// The uid of the other side of a line.
Value partnerUid(const Value& record) {
    return record["method"].text() == GlobalConstUIName::CHAT_PRIVATE && isOwn(record) ? record["tuid"] : record["uid"];
}

bool blackListed(const Value& record) {
    const Value uid = partnerUid(record);
    for (const Value& entry : $userData()["chat_black"].elements()) {
        if (sameId(entry["uid"], uid)) return true;
    }
    return false;
}

/// The hub's chat button reaches the connection through this.
class Link : public ChatLink {
public:
    bool connected() const override { return SocketManager::existing() && SocketManager::existing()->connected(); }
    void init(std::function<void()> failed) override { SocketManager::getInstance().init(std::move(failed)); }
    void openRoom() override { SocketManager::openChatRoom(); }
};

Link link;
const bool kLinked = (Port<ChatLink>::connect(&link), true);

const Logout::Reset kHangUp{Logout::Step::chat, [] {
                                if (SocketManager* manager = SocketManager::existing()) manager->clear();
                                $pro_send_time_server = $pro_send_time_world = 0;
                                $pro_send_time_private = $pro_send_time_guild = 0;
                                $mPrivateChatUserData = {};
                                $InfoLookFromChat = false;
                                $chatBtnTouchable = true;
                            }};

}  // namespace

SocketManager& SocketManager::getInstance() {
    if (!instance) instance = make<SocketManager>();
    return *instance;
}

SocketManager* SocketManager::existing() {
    return instance.get();
}

Value SocketManager::openingRecord() {
    constexpr int kGuildWar = 1;
    constexpr int kPrivate = 2;
    if ($userGuild["isChatPrivate"]) return Value::object({{"status", kPrivate}, {"data", $userGuild["ChatPrivate"]}});
    return $userData()["isGuildWarSaiCheng"] ? Value::object({{"status", kGuildWar}}) : Value::object();
}

void SocketManager::openChatRoom() {
    showPopUp(GlobalConstUIName::PANEL_CHATROOM_MAIN, openingRecord());
}

void SocketManager::init(std::function<void()> failed) {
    if (!mSocket) {
        mFailed = std::move(failed);
        connect();
    } else if ($userData()["isGuildWarSaiCheng"]) {
        openChatRoom();
    } else if (failed) {
        failed();
    }
}

void SocketManager::connect() {
    if (!mPacketBuffer) {
        mPacketBuffer = std::make_unique<PacketBuffer>([this](const Value& record) { handleRecord(record); });
        const Value servers = $mConfig_client["chat_server"];
        const Value zone = $userData()["zone"];
        const Value endpoint = servers.has(zone.text()) ? servers[zone.text()] : servers["default"];
        SERVER_PATH = endpoint[0].text();
        PORT = endpoint[1].integer();
    }
    mGeneration = ++generations;
    mSocket = make<TcpSocket>();
    mSocket->on(TcpSocket::kConnected, this, &SocketManager::onConnected);
    mSocket->on(TcpSocket::kData, this, [this](const Event& event) { receive(event.data.view()); });
    mSocket->on(TcpSocket::kClosed, this, [this] { end(Ending::quiet); });
    mSocket->on(TcpSocket::kError, this, [this] { end(Ending::broken); });
    mSocket->connect(SERVER_PATH, PORT);
}

bool SocketManager::connected() const {
    return mSocket && mSocket->connected();
}

void SocketManager::writeLine(const Value& line) {
    if (mSocket) mSocket->write(Json::stringify(line) + std::string(kClientLineEnd));
}

void SocketManager::onConnected() {
    // The key is the session itself, so this line is never logged.
    writeLine(Value::object({{"uid", $userData()["uid"]}, {"method", "login"}, {"key", $userData()["sessionid"]}}));
}

void SocketManager::handleRecord(const Value& record) {
    // Lines read after the connection ended in the same delivery belong to no room.
    if (instance.get() != this) return;
    const std::string method = record["method"].text();
    if (method == "login") {
        // A refused login leads to nothing here: the chat server closes such a connection itself.
        if (record["status"].text() == "ok") {
            SendServiceAMFFun::send_user_chat_record(
                Value::object(), RecordHalf::keeping(&SocketManager::storeHistory, mGeneration), {},
                Undo(Detached<>::keeping(&SocketManager::historyRefused, mGeneration)));
        }
        return;
    }
    if (method == "err") {
        if (record["code"].integer() == kLoginExpired) {
            SendAndSelect::$SendServiceAMFDispatcher->dispatch(NetEvent::ERROR_BROADCAST,
                                                               Value::object({{"return_code", kLoginExpired}}));
        } else {
            GlobalFunction::tipsOS_ios(getLanguageStr(kNotice), getLanguageStr(MessageId(record["code"].integer())),
                                       getLanguageStr(kOk), [] {});
        }
        return;
    }
    $mEventDispatcher->dispatch(MainEvent::UPDATE_SHOW_CHATWORDS, record);
    if (method == GlobalConstUIName::CHAT_PRIVATE && !blackListed(record)) {
        $mEventDispatcher->dispatch(MainEvent::UPDATE_CHAT, record);
    }
}

void SocketManager::receive(std::string_view bytes) {
    // A line may end the connection, and so drop this manager, while the lines after it are read.
    const Ref<SocketManager> keep(this);
    if (mPacketBuffer) mPacketBuffer->push(bytes);
}

void SocketManager::storeHistory(const Value& reply, int generation) {
    if (!reply["data"].exists()) return;
    // The private lines of the history are read now, and the server has forgotten the hub's dot for them.
    $userData()[PlayerRecord::attrs].set(PlayerRecord::chat_private, 0);
    $mEventDispatcher->dispatch(MainEvent::UPDATE_CHAT_SERVER);
    SocketManager* manager = existing();
    if (!manager || manager->mGeneration != generation || !reply["data"].exists()) return;
    manager->onHistory(reply["data"]["record"]);
}

void SocketManager::historyRefused(int generation) {
    SocketManager* manager = existing();
    if (manager && manager->mGeneration == generation) manager->end(Ending::quiet);
}

void SocketManager::onHistory(const Value& history) {
    mPacketBuffer->loadHistory(history);
    HeartBeat();
    mRoomOpened = true;
    mFailed = nullptr;
    openChatRoom();
}

void SocketManager::HeartBeat() {
    removeHeartBeatFun();
    if (!mSocket) return;
    const auto beat = [this] { writeLine(Value::object({{"method", "heartbeat"}})); };
    beat();
    m_IAnimatable = AnimationClock::system().every(this, kHeartbeatSeconds, beat);
}

void SocketManager::removeHeartBeatFun() {
    if (Animation* running = m_IAnimatable.get()) running->dispose();
    m_IAnimatable = nullptr;
}

const PacketBuffer::Records& SocketManager::getMsg(std::string_view method) const {
    static const PacketBuffer::Records none;
    return mPacketBuffer ? mPacketBuffer->getMsg(method) : none;
}

void SocketManager::setMsg(const Value& record) {
    if (mPacketBuffer) mPacketBuffer->setMsg(record);
}

void SocketManager::clear() {
    if (mSocket) mSocket->close();
    end(Ending::quiet);
}

void SocketManager::end(Ending ending) {
    removeHeartBeatFun();
    if (mSocket) {
        // The socket may be the one dispatching now; it is released at the end of the frame.
        mSocket->close();
        mSocket->dispose();
        mSocket = nullptr;
        const Ref<SocketManager> keep = instance;
        if (instance.get() == this) instance = nullptr;
    }
    $pro_send_time_server = $pro_send_time_private = $pro_send_time_world = $pro_send_time_guild = 0;
    $mPrivateChatUserData = {};
    if (LayoutUICenter* screens = router()) {
        using namespace GlobalConstUIName;
        const std::string& last = screens->lastPanel_ID();
        const bool chatOnTop = last == PANEL_CHATROOM_MAIN || last == PANEL_CHATROOM_USERSETTING ||
                               last == PANEL_CHATROOM_BLACKLIST || last == PANEL_CHATROOM_SERVERPAY ||
                               ($InfoLookFromChat && (last == EQUIP_FUN_CHANGE_PVP || last == PANEL_EQUIPATTS));
        if (chatOnTop && $mGameClassObject) game().closePopForPanel();
    }
    if (!mRoomOpened) {
        // An attempt that ends without a room leaves the hub's button working.
        if (const auto failed = std::exchange(mFailed, nullptr)) failed();
        $chatBtnTouchable = true;
    }
    if (ending == Ending::broken) {
        GlobalFunction::tipsOS_ios(getLanguageStr(kNotice), getLanguageStr(kChatLost), getLanguageStr(kOk), [] {});
    }
}

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/events.h"
#include "core/ref.h"
#include "screens/chat/packet_buffer.h"

class Animation;
class TcpSocket;

/// The one connection to the chat server of the player's zone. It logs in with the session of the game's login,
/// loads the history, keeps the heartbeat and stores what arrives; the player's own lines go to the game server.
/// The connection lives until the server closes it, it breaks, or the player logs out; the manager then goes, and
/// the next `getInstance` gives a new one with an empty store.
class SocketManager : public RefCounted {
public:
    static constexpr double kHeartbeatSeconds = 10;

    static SocketManager& getInstance();
    /// The current manager, without making one.
    static SocketManager* existing();

    /// Connects when there is no connection; over an open one it opens the room while the guild hub is up.
    /// `failed` runs when an attempt ends without a room.
    void init(std::function<void()> failed = {});
    bool connected() const;
    void HeartBeat();
    void removeHeartBeatFun();
    const PacketBuffer::Records& getMsg(std::string_view method) const;
    void setMsg(const Value& record);
    /// Ends the connection without a word, as logout does.
    void clear();

    /// The data the chat room opens with, after the guild's requests.
    static Value openingRecord();
    static void openChatRoom();

    /// Reads one line of the chat server; public for the tests of what a line does.
    void handleRecord(const Value& record);
    /// Takes what the socket delivered; public for the same reason.
    void receive(std::string_view bytes);

private:
    enum class Ending { quiet, broken };

    void connect();
    void writeLine(const Value& line);
    void onConnected();
    void onHistory(const Value& reply);
    void failAttempt();
    void end(Ending ending);

    static void storeHistory(const Value& reply, int generation);
    static void historyRefused(int generation);

    Ref<TcpSocket> mSocket;
    std::unique_ptr<PacketBuffer> mPacketBuffer;
    std::string SERVER_PATH;
    int PORT = 0;
    Weak<Animation> m_IAnimatable;
    std::function<void()> mFailed;
    bool mRoomOpened = false;
    /// Tells a history reply for an earlier connection from one for this.
    int mGeneration = 0;
};

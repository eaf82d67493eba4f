#pragma once

#include <vector>

#include "core/value.h"
#include "game/ui/panel_center_main_avatar.h"

class QOZ_TextInput;
class ScrollContainer;
class TextField;

/// The chat room: four channel tabs over the selected channel's lines, newest on top, and a writing area. Lines come
/// from the chat connection's store and, while the room is open, as they arrive; what the player writes goes to the
/// game server and comes back over the connection.
class PanelChatRoom : public PanelCenterMainAvatar {
public:
    enum Tab { kZone, kAllZones, kPrivate, kGuild };

    explicit PanelChatRoom(Value opening);
    ~PanelChatRoom() override;

    void update() override {}
    void chatIcon(bool show = true);
    void clearPanel();

    void tabBar_CREATION_COMPLETE();
    void tabBar_changeHandler_false(int index);

protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;

private:
    void addBackdrop();
    void onTabChanged();
    void showInfoLine();
    void onTyping(std::string_view eventType);
    void send();
    void sendAllZones(const std::string& text);
    void sendPrivate(const std::string& text);
    void confirmPaid(const std::string& text, int flag);
    void addLine(const Value& record);
    void onNewPartner(const Value& record);
    void buildPending();
    void buildBacklog(int limit);
    void showFreeLines(int vipLevel);
    void showWhyEmpty();

    void clearInput();
    int capOfTab() const;

    Value mOpening;
    Ref<TextField> mInfo;
    Ref<QOZ_TextInput> mInput;
    Ref<ScrollContainer> mLines;
    Ref<TextField> mEmptyNote;
    Ref<DisplayObject> mBadge;
    int mGuildLevel = 0;
    int mAllZonesLevel = 0;
    /// Lines that arrived since the last frame; only the newest of them become rows.
    std::vector<Value> mPending;
    bool mBuildScheduled = false;
    /// Older lines still to be made into rows, newest first, and the row index where the next one goes.
    std::vector<Value> mBacklog;
    int mBacklogAt = 0;
};

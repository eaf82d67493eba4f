#pragma once

#include <optional>
#include <span>

#include "game/global/message_id.h"
#include "game/ui/item_pve_friend.h"
#include "game/ui/panel_list_base.h"

class TextInput;

/// Another player as a row of the friend list, the request list or the search. Its "status" chooses the buttons:
/// "center_social_request" accept and refuse, "center_social_search" a friend request, anything else removal.
/// The row as a whole takes no taps; its buttons and its hero do.
class ItemSocialFriend : public ItemPVEfriend {
public:
    static constexpr std::string_view BTN_NAME_ADD = "btn_name_add";
    static constexpr std::string_view BTN_NAME_GIVEUP = "btn_name_giveUp";
    static constexpr std::string_view BTN_NAME_DEL = "btn_name_del";

protected:
    void setUI() override;
    void onTRIGGERED() override {}
    void onTRIGGERED_avatar() override;
    virtual void onTRIGGERED_btns(std::string_view button);

    /// "Online" or "seen lately", from the last login, or "seen over ten days ago" when `longAway` is asked for;
    /// empty otherwise.
    std::string activityText(bool longAway = true) const;

private:
    void addButton(MessageId label, std::string_view name, double width, double right);
    void askFriendship();
    void accept();
    void refuse();
    void askToRemove();
};

/// The friend list, newest login first, with the count against the friend places. It loads both friend lists when
/// they have not been loaded since login.
class PanelSocialFriend : public PanelListBase {
public:
    /// The place that the next rebuild scrolls to; a row that changes the list sets it.
    static int $currFriendIndex;

    void update() override;

protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;
    void addList() override;
    /// Fetches the lists when they are still unknown, then lists them.
    void select();
    /// Lists the rows under the search box, or in the middle of an empty list the hint.
    void showRows(std::vector<Value> rows, std::optional<MessageId> emptyHint, int scrollTo);

private:
    void update_del();
};

/// The requests that others have sent, in the server's order.
class PanelSocialRequest : public PanelSocialFriend {
public:
    static int $currRequestIndex;

    void update() override;

protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;
    void addList() override;
};

/// Finds a player by uid, and offers a friend request. The gift-code and renaming pop-ups share its box.
class PanelSocialSearch : public PanelSocialFriend {
public:
    void update() override;

protected:
    void initializeHandler() override;
    void addList() override;
    /// The headline, the hint, the input's frame and the button.
    virtual void setUIGroup();
    virtual void setInputText();
    virtual void onSearch();

    /// Lays a fresh input over `m9x9_txt`.
    void layInput(std::string_view allowed, int maxChars);
    /// The box's parts, from the top; the button's action is `onSearch`.
    void addBoxParts(std::string headline, std::string hint, MessageId button, double top);

    Ref<Container> mBox;
    Ref<DisplayObject> mTxt_uid;
    Ref<DisplayObject> mTxt_info;
    Ref<TextInput> nt;
    Ref<QOZ_Scale9Button> mBtn_search;
    Ref<DisplayObject> m9x9_txt;
    Value mData;

private:
    void showFound(const Value& player);
};

/// The social screen: requests, search and friends under one tab bar, with a dot on the requests tab.
class PanelCenterSocial : public PanelListBase {
public:
    /// The tab to open on; read once, and 0 again when the screen leaves.
    static int $tabIndex;

protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;
    virtual void tabBar_CREATION_COMPLETE();
    virtual void tabBar_changeHandler();
    void showTag_Friend(bool show);
    /// The head, the tab bar of these labels under it, and the info band below the tabs.
    void addTabs(std::span<const MessageId> labels);

    Ref<PanelBase> mChild;
    Ref<Container> mTag;

private:
    void onFriendTag(const Value& data);
};

/// A large button of a menu: a title with a shadow, and on the requests' row a dot while requests wait. A tap opens
/// the screen that the row's "name" gives; its "title" is a message id.
class ItemSocial : public ItemBase {
public:
    std::string mStr_title;

protected:
    void init(const Value& item) override;
    void layoutWH() override;
    void onTRIGGERED() override;

    Ref<Image> mBg;
};

#pragma once

#include <string>
#include <vector>

#include "platform/scene/container.h"

class TextField;

/// A strip of one line through which the world's broadcasts slide in turn, with tips between two rounds of news. The
/// device remembers what has been shown. The hub of this build does not place one.
///
/// Its texts are markup, and may begin with "$", a VIP level and "$" for that level's badge.
class PanelRollInfo : public Container {
public:
    PanelRollInfo();
    ~PanelRollInfo() override;

    /// Queue a text last, or right after the one on show.
    void pushStr(std::string text);
    void insertStr(std::string text);
    void clear();
    /// Stops the motion for good.
    void clearListener();
    /// Starts the current text off from the right.
    void setInfoStr();

private:
    void addSendButton();
    void move();
    void endRest();
    void pollIfDue();
    void queueNews(const Value& news);
    void remember(const std::string& text);

    std::vector<std::string> mArr;
    std::size_t mStep = 0;
    bool mRoll = true;
    /// Oldest first.
    Value mShown;
    /// Where the send button ends; 0 without one.
    double mLeft = 0;
    Ref<DisplayObject> mBand;
    Ref<Container> mLine;
    Ref<TextField> mText;
    Ref<DisplayObject> mBadge;
    Scope mResting;
};

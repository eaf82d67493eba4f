#pragma once

#include <string>

#include "platform/scene/container.h"

class QOZ_Button;

/// The stars won in a chapter of the current campaign, and the button that claims the gift for all of them.
class StarGift : public Container {
public:
    /// Until the gift has been taken, and never during the forced guide.
    static bool isDue(const std::string& chapterId);

    explicit StarGift(std::string chapterId, bool withButton = true);

private:
    void showState();
    void claim();

    std::string mChapterId;
    Ref<QOZ_Button> _getAward;
};

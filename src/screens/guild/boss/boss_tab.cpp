// The guild boss tab: whether today's boss is there and for how long, and the ways to its fight, its damage ranking
// and its rewards.

#include <cmath>

#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/message_id.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/textures.h"
#include "game/global/web_pages.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/time_status.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "rules/guild_times.h"
#include "screens/guild/guild_pages.h"
#include "screens/guild/guild_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kHelp{97909}, kDamage{97858}, kFight{20042}, kRewards{97764}, kStays{97060}, kClosed{20485};
constexpr MessageId kNotInGuild{97835};

// Used both to make the buttons and to place them, so a change here moves the row as well.
constexpr Size kButton{150, 70};

// Lays the tab out once, in its constructor, for an open or a closed boss. The rewards button
// opens its pop-up directly; the fight and ranking buttons first ask the server, and their pop-ups
// open from onBoss and onRanks with the reply.
class GuildBossTab : public Container {
public:
    explicit GuildBossTab(Size area);

private:
    void onRanks(const Value& reply);
    void onBoss(const Value& reply);
    QOZ_Scale9Button* addButton(MessageId label, const char* name, double centreX, double y);
};

GuildBossTab::GuildBossTab(Size area) {
    setName("guild_boss");
    Ref<Image> boss = createImage("png_guild_boss");
    boss->setTouchable(false);
    boss->setScale(area.width / boss->width());
    add(boss, {0, 0});

    const HelpLink rules = get_HelpLink(getLanguageStr(kHelp));
    rules.ui->setName("guild_help");
    add(rules.ui, {area.width - rules.w - 20, 14})->onTouchEnded(this, [] {
        popPanelHelp(MainConfig::SERVER_ADDRESS_HELP_GUILD_BOSS);
    });

    // Half of the stage's added height goes above the boss's name, so it moves down with a taller
    // stage.
    const double lower = 300 + centerAddedHeight() / 2;
    Ref<Image> title = createImage("UI_guildBoss_title_0_0000");
    title->setTouchable(false);
    add(title, {20, 70});
    Ref<Image> name = createImage("UI_guildBoss_title_1_0000");
    name->setTouchable(false);
    add(name, {20, lower});

    // The row of buttons ends 12 above the foot of the area.
    const double y = area.height - kButton.height - 12;
    // Three buttons are centred at one, three and five sixths of the width: on an area 640 wide,
    // at about 107, 320 and 533.
    QOZ_Scale9Button* rewards = addButton(kRewards, "rewardpreview", area.width / 6, y);
    QOZ_Scale9Button* fight = addButton(kFight, "allfight", area.width / 2, y);
    QOZ_Scale9Button* damage = addButton(kDamage, "hurtranklist", area.width * 5 / 6, y);
    rewards->onTap(this, [] { showPopUp(PANEL_BOSS_GIFT); });
    fight->onTap(this, [this] {
        // The reply opens the fight.
        askAhead(PANEL_BOSS_ALL_FIGHT);
        SendServiceAMFFun::send_user_get_associationboss(Value::object(), {}, drawOn(this, &GuildBossTab::onBoss));
    });
    damage->onTap(this, [this] {
        // The reply opens the ranking.
        askAhead(PANEL_BOSS_HERT_RANK);
        SendServiceAMFFun::send_user_get_association_boss_ranks(Value::object(), {},
                                                                drawOn(this, &GuildBossTab::onRanks));
    });

    auto countdown =
        make<QOZ_TimeStatus>("paneltimeextractiona", std::function<void(double)>{}, std::function<void(int)>{}, false);
    countdown->setName("boss_countdown");
    QOZ_TimeStatus* label = add(countdown, {14, 14});
    // The window is reckoned from the server's clock, not the device's, so a wrong local time
    // doesn't open or close the boss.
    const Rules::GuildBossWindow window =
        Rules::guildBossWindow(Guild::settings()["guild_BOSS"], SendAndSelect::serverNowMs());
    // An end that is infinite or not a number can't be counted down, so such a window is laid out
    // as closed.
    if (window.can && std::isfinite(window.endMs)) {
        // The window is in milliseconds and the label is given seconds: 90,000 ms left becomes 90.
        label->refresh((window.endMs - window.nowMs) / 1000, getLanguageStr(kClosed), getLanguageStr(kStays));
        // The fight's pictures take longer to decode than its reply takes to come: they start as its button shows.
        askAhead(PANEL_BOSS_ALL_FIGHT);
        return;
    }
    // With no boss, the fight button is hidden and the other two are centred on the thirds. setX
    // takes the left edge, hence the half button: on a width of 640 they start at about 138 and
    // 352.
    fight->setVisible(false);
    rewards->setX(area.width / 3 - kButton.width / 2);
    damage->setX(area.width * 2 / 3 - kButton.width / 2);
    label->refresh(0, getLanguageStr(kClosed));
}

/// A player who is no longer in the guild is told so and sent back to the guild's first tab.
void GuildBossTab::onRanks(const Value& reply) {
    // The return keeps the ranking from opening on a refused reply.
    if (reply["data"]["res_code"].looseEquals(Guild::kNotInGuild)) {
        popError(getLanguageStr(kNotInGuild), true);
        return Guild::announceReload();
    }
    showPopUp(PANEL_BOSS_HERT_RANK, reply);
}

// Takes the same way out as onRanks when the player has left the guild; otherwise the whole reply
// is handed to the fight pop-up.
void GuildBossTab::onBoss(const Value& reply) {
    if (reply["data"]["res_code"].looseEquals(Guild::kNotInGuild)) {
        popError(getLanguageStr(kNotInGuild), true);
        return Guild::announceReload();
    }
    showPopUp(PANEL_BOSS_ALL_FIGHT, reply);
}

// Takes the button's centre and turns it into the left edge: a centre of 320 gives x 245. The
// returned pointer lets the constructor move or hide the button later.
QOZ_Scale9Button* GuildBossTab::addButton(MessageId label, const char* name, double centreX, double y) {
    auto button = make<QOZ_Scale9Button>(getLanguageStr(label), static_cast<int>(kButton.width),
                                         static_cast<int>(kButton.height), QOZ_Scale9Button::BUTTON_NO_GUILD);
    button->setName(name);
    button->setFontSize(22);
    return add(button, {centreX - kButton.width / 2, y});
}

}  // namespace

namespace GuildPages {

Ref<Container> bossTab(Size area) {
    return make<GuildBossTab>(area);
}

}  // namespace GuildPages

#pragma once

#include <string_view>

#include "game/command/hero_managers.h"
#include "rules/heroes/hero.h"

/// A hero as the screens use it: a `Hero` that finds its record, equipment and companions in the player's record.
/// It is a plain value and needs no release.
///
///     Avatar hero(key);
///     hero.setEquips();
///     hero.setDestinyAndDN();
///     hero.initFightAttr();
///     showPower(hero.getPower(true));
class Avatar : public Hero {
public:
    /// The look of tokens in battle: 1 is the card, 0 the round one that test builds can ask for.
    static inline int iconStyle = 1;

    /// Without a record, an owned hero's is looked up by the id's serial. The preview of a star-up, whose id keeps the
    /// serial, says `isStarUp` to get a hero at level 1 instead.
    explicit Avatar(std::string_view heroId, const Value& record = {}, bool isStarUp = false);
    /// An owned hero as the running exploration keeps it.
    static Avatar ofExploration(std::string_view key);

    /// A copy of an owned hero's record with its key as "aid", by key or serial; absent when there is none.
    static Value getUserAvatarObj(std::string_view heroId = "0", const Value& player = {});
    static int getPhaseMax(std::string_view templateId) { return heroTables()->getPhaseMax(templateId); }

    /// The hero's place in the player's first team, or -1.
    int getIndex() const;

    /// Wears the player's own pieces: those of the hero's place in the first team, or a row of keys.
    void setEquips(const Value& ownRow = {});
    /// Wears another player's pieces: keys of `records`, or without those the pieces' own records.
    void setOthersEquips(const Value& worn, const Value& records = {}) { Hero::setEquips(worn, records); }

    /// Whatever is absent stands for the hero's own id and for the player's team, equipment and board. With all of
    /// `team`, `equipRows` and `equipRecords`, the hero is another player's, and `equipRows` is its own row.
    void setDestinyAndDN(std::string_view heroId = {}, const Value& team = {}, const Value& equipRows = {},
                         const Value& equipRecords = {}, const Value& board = {});

    // The lists for feeding, selling and expeditions are sorted by these scores, highest first. An automatic pick
    // stops at the first one below 0.

    /// True when this hero must not be picked automatically as food for the target.
    bool isSwallowProtect(const Hero& target) const;
    double getSwallowValue(const Hero& target) const;
    double getSellValue() const;
    double getExpeditionValue() const;
    /// Orders equal scores by the template's code.
    double getIdValue() const;

private:
    /// Being fed, in the first team, or locked.
    bool isSpokenFor() const;
    double giftValueFor(const Hero& target) const;
    double keepValue() const;
};

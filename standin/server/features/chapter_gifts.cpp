// The gift for winning every star of a chapter.

#include "rules/campaign.h"
#include "rules/player_record.h"
#include "server/feature.h"

namespace standin {
namespace {

constexpr int kStarsMissing = 72401;

// Pays a chapter's star_coin once. A "diff" of -1 takes the chapter from battle_ploy and its score
// from "ploy"; 0 and 1 share the row in battle_main but have separate scores, "normal" and "hard",
// so each difficulty pays its own gift.
Value claimGift(Request& request) {
    const std::string id = request.textParam("bid");
    const int diff = request.intParam("diff", -1, 1);
    const Value chapter = request.table(diff < 0 ? "battle_ploy" : "battle_main")[id];
    require(chapter.isObject());

    const Rules::BattleScore score{request.player()[PlayerRecord::combat_score][diff < 0    ? "ploy"
                                                                                : diff == 0 ? "normal"
                                                                                            : "hard"][id]};
    require(!score.chestTaken(), Code::kAlreadyDone);
    require(score.stars() == Rules::kStarsPerCombat * chapter["combat"].integer(), kStarsMissing);
    // Marks the claim in the chapter's own score entry, which goes back to the client with
    // combat_score.
    score.entry.set(0, "1");
    request.player().add(PlayerRecord::coin, chapter["star_coin"].number());
    return request.fields({"coin", "combat_score"});
}

const Feature kChapterGifts = Feature("chapter_gifts").operation("user.get_pass_battle_gift", claimGift);

}  // namespace
}  // namespace standin

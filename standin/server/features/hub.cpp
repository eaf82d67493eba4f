// Naming a new character, and what the hub asks when it opens.

#include "core/strings.h"
#include "rules/names.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/guide.h"

namespace standin {
namespace {

constexpr int kWelcomeBroadcast = 72510;
constexpr int kBroadcastsKept = 10;

// The list lives in the zone's shared store and is made at the first call, so an entry pushed to
// it is kept for the zone's other players.
Value broadcastsOf(Context& context, const std::string& zone) {
    return context.shared("radio/" + zone).ensureArray("sys");
}

// Draws names until one is free in the caller's zone. The name is not reserved, which is why
// nameCharacter checks it again.
Value suggestName(Request& request) {
    constexpr int kPlainTries = 20;
    const Value parts = request.table("_names");
    for (int tries = 0;; ++tries) {
        std::string name = request.dice().pick(parts["first"]).text();
        name += request.dice().pick(parts["last"]).text();
        // Tries 0 to 19 use the bare name; later ones add a number from 10 to 999, so that the
        // loop can still end when the plain names are taken.
        if (tries >= kPlainTries) name += concat(request.dice().between(10, 999));
        name = request.localized(name, request.params()["lan_type"].text());
        if (!request.characterNamed(request.caller().zone, name)) return name;
    }
}

Value nameCharacter(Request& request) {
    Character& character = request.caller();
    const std::string name = request.textParam("name");
    const std::string hero = request.textParam("aid");
    // The name set below makes a second call fail here, so the first heroes are granted once.
    require(!character.record["name"], Code::kAlreadyDone);
    require(tablesOf(request).simple("initialize_avatar").indexOf(hero) >= 0);
    // Some builds allow blanks within a name, and the server cannot tell which is asking.
    const Rules::NameFault fault = Rules::isBlank(name) ? Rules::NameFault::empty : Rules::checkName(name, true);
    // The fault's own number serves as the reply's code.
    require(fault == Rules::NameFault::none, static_cast<int>(fault));
    require(!request.characterNamed(character.zone, name), Code::kNameTaken);

    character.record.set("name", name);
    grantFirstHeroes(request, character, hero);

    const Value news = broadcastsOf(request, character.zone);
    news.push(Value::object({{"rtype", kWelcomeBroadcast}, {"name", name}}));
    // Each call adds one entry, so removing one is enough to stay within the limit.
    if (news.size() > kBroadcastsKept) news.removeAt(0);
    return request.fields({"name", "avatars", "team"});
}

Value listBroadcasts(Request& request) {
    const Value bugles = request.shared("radio/" + request.caller().zone)["bugle"];
    return Value::object({{"self", Value::array()},
                          {"bugle", bugles.orElse(Value::array()).clone()},
                          {"sys", broadcastsOf(request, request.caller().zone)}});
}

const Feature kHub = Feature("hub")
                         .operation("user.get_uname", suggestName)
                         .operation("user.init_user", nameCharacter)
                         .operation("user.get_radio", listBroadcasts);

}  // namespace
}  // namespace standin

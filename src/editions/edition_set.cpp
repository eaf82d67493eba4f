/*
 * Converts edition codes to numbers and tests those numbers against lists. The current edition is
 * worked out from `$pf_type_curr` at each call, so a change there takes effect at once.
 */
#include "editions/edition_set.h"

#include <algorithm>

#include "core/strings.h"
#include "game/global/local_store.h"

Editions editionRange(int first, int last, Editions others) {
    for (int edition = first; edition <= last; ++edition) others.push_back(edition);
    return others;
}

int editionNumber(std::string_view code) {
    constexpr int kLastEdition = 82;
    if (code.size() != 4 || !code.starts_with("ed")) return 0;
    const int number = cutToInt(textToNumber(code.substr(2)));
    // Comparing with the padded number admits one spelling only: "ed07" gives 7, but "ed+7" gives
    // 0, because 7 is padded to "07". "ed00" and "ed83" fall outside the range.
    return number > 0 && number <= kLastEdition && code.substr(2) == padLeft(concat(number), 2) ? number : 0;
}

int currentEdition() {
    return editionNumber(GlobalLocalStore::$pf_type_curr);
}

bool isAmong(int edition, const Editions& editions) {
    return std::ranges::find(editions, edition) != editions.end();
}

bool currentIsAmong(const Editions& editions) {
    return isAmong(currentEdition(), editions);
}

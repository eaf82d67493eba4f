/*
 * Lists the books that may be fed to another one and fills the shared selection with cheap ones
 * from that list.
 */
#include "screens/equipment/workshop/book_food.h"

#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/selections.h"
#include "rules/workshop.h"

namespace BookFood {

namespace {
constexpr MessageId kNothingCheap{90115};
}

Bag::Keys spareBooks(const std::string& targetKey) {
    return Bag::ranked(
        [&](const Equip& piece) { return piece.isBook() && piece.id != targetKey && !Bag::isWorn(piece.id); },
        &Equip::getBookValue);
}

bool pickCheapest(const std::string& targetKey) {
    Bag::Keys books = spareBooks(targetKey);
    std::erase_if(books,
                  [&](const std::string& key) { return Bag::pieces()[key]["eid"] == Bag::pieces()[targetKey]["eid"]; });
    if (books.empty()) return false;

    Selection& food = GlobalData::$tempFoodForBook;
    for (const std::string& key : books) {
        // Picking ends when the selection is full or at the first book with a value below 0; the
        // books after it are not tried.
        if (food.size() == Rules::kMostBooksFed || Equip::owned(key).getBookValue() < 0) break;
        food.add(key);
    }
    if (food.empty()) GlobalFunction::popError(GlobalLanguageStr::getLanguageStr(kNothingCheap), false, kLibrarian);
    // True even if nothing was picked, since the message above has then been given and the caller
    // must not add its own.
    return true;
}

}  // namespace BookFood

/*
 * Implements a dynamic value that is either a plain number or a counted handle to characters or a
 * table of elements and members. Copies share the content, so the changing methods are const and
 * act on the table that all its handles see. Lookups turn a `Key` into an array position or a
 * name, and `set` and `operator[]` must agree on which. When the last handle goes, `letGo` empties
 * the tree in a loop. While a `Region` is active, `place` puts parts into shared blocks, each
 * given back once its count of held parts reaches 0.
 */
#include "core/value.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <ostream>
#include <span>

#include "core/huge_pages.h"
#include "core/json.h"
#include "core/log.h"
#include "core/numbers.h"
#include "core/strings.h"
#include "core/value_storage.h"

Value::Key::Key(const Value& value) {
    if (value.isText()) {
        mName = value.view();
    } else if (value.isNumber()) {
        setNumber(value.number());
    } else {
        mName = mSpelled = value.text();
    }
}

void Value::Key::setNumber(double number) {
    // 3.0 becomes position 3; 1.5, -1 and NaN fail a comparison and become names.
    if (number >= 0 && number == cutToInt(number)) {
        mPosition = cutToInt(number);
    } else {
        mName = mSpelled = numberToText(number);
    }
}

std::string_view Value::Key::name() const {
    // The name of a position is spelled only when first asked for, so indexing an array by number
    // builds no text.
    if (mPosition >= 0 && mName.empty()) mName = mSpelled = std::to_string(mPosition);
    return mName;
}

int Value::Key::position() const {
    if (mPosition >= 0) return mPosition;
    // Only the plain spelling of a number is a position: "0" and "7" are, while "", "-1" and "07"
    // stay names. Otherwise "07" and "7" would reach the same element.
    if (mName.empty() || mName.front() == '-' || (mName.size() > 1 && mName.front() == '0')) return -1;
    int position = -1;
    const char* end = mName.data() + mName.size();
    // "12a" stops before the end and gives -1. On overflow `from_chars` reads all digits but
    // leaves `position` untouched, so its starting value of -1 is what comes back.
    return std::from_chars(mName.data(), end, position).ptr == end ? position : -1;
}

Value::Value() noexcept = default;
Value::Value(std::nullptr_t) noexcept : mKind(Kind::null) {}
Value::Value(const char* text) : Value(std::string_view(text)) {}
Value::Value(std::string_view text) : Value(Kind::text, Characters::make(text)) {}
Value::Value(std::string text) : Value(std::string_view(text)) {}
Value::Value(Kind kind, double number) noexcept : mKind(kind), mNumber(number) {}
Value::Value(Kind kind, Heap* heap) noexcept : mKind(kind), mHeap(heap) {}

Value::Value(const Value& other) noexcept : mKind(other.mKind) {
    if (holdsHeap()) {
        mHeap = other.mHeap;
        // Relaxed is enough: `other` holds the content alive while the count goes up.
        mHeap->handles.fetch_add(1, std::memory_order_relaxed);
    } else {
        mNumber = other.mNumber;
    }
}

// Takes its argument by value and swaps with it, so the old content is let go when `other` is
// destroyed. Assigning a value to itself works for the same reason.
Value& Value::operator=(Value other) & noexcept {
    std::swap(mKind, other.mKind);
    static_assert(sizeof(mNumber) == sizeof(std::uint64_t) && sizeof(mHeap) <= sizeof(std::uint64_t));
    std::uint64_t mine = 0, theirs = 0;
    // The number and the heap pointer share storage. Moving it as raw bytes works whichever of
    // them is in use.
    std::memcpy(&mine, &mNumber, sizeof mine);
    std::memcpy(&theirs, &other.mNumber, sizeof theirs);
    std::memcpy(&mNumber, &theirs, sizeof theirs);
    std::memcpy(&other.mNumber, &mine, sizeof mine);
    return *this;
}

Value Value::object(std::initializer_list<Member> members) {
    auto* table = Table::objectWithRoom(members.size());
    // The value owns the table before it is filled, so an exception on the way frees it.
    Value result(Kind::object, table);
    for (const auto& [name, value] : members) table->set(name, value);
    return result;
}

Value Value::array(std::initializer_list<Value> elements) {
    auto* table = Table::arrayWithRoom(ValueStorage::Elements::wordsFor(elements));
    Value result(Kind::array, table);
    // The elements of an initializer list are const, so each is copied and the copy moved in.
    for (Value element : elements) table->elements.push(std::move(element));
    return result;
}

Value Value::arrayWithRoom(int room) {
    // `Table::arrayWithRoom` takes words, not elements, and two are set aside for each element. A
    // negative room counts as 0.
    return {Kind::array, Table::arrayWithRoom(2 * static_cast<std::size_t>(std::max(room, 0)))};
}

Value Value::arrayTaking(std::span<Value> elements) {
    auto* table = Table::arrayWithRoom(ValueStorage::Elements::wordsFor(elements));
    table->elements.takeOver(elements);
    return {Kind::array, table};
}

Value Value::objectTaking(std::span<Entry> members, std::vector<Value>& replaced) {
    auto* table = Table::objectWithRoom(members.size());
    Value result(Kind::object, table);
    table->takeMembers(members, replaced);
    return result;
}

Value Value::date(double epochMs) {
    return {Kind::date, epochMs};
}

Value Value::bytes(std::string bytes) {
    return {Kind::bytes, Characters::make(bytes)};
}

Value::Table* Value::table() const {
    // Relies on the order of `Kind`: all kinds from `array` up hold a table, and the heap kinds
    // below it hold characters. `letGo` tells them apart the same way.
    return mKind >= Kind::array ? static_cast<Table*>(mHeap) : nullptr;
}

// On the wrong kind it logs and returns null, and the callers then leave the value as it is.
Value::Table* Value::tableToChange(bool arrayOnly) const {
    if (arrayOnly ? isArray() : table() != nullptr) return table();
    Log::fault("tried to change a value that is not ", arrayOnly ? "an array" : "an object or array");
    return nullptr;
}

std::string_view Value::view() const& {
    if (mKind != Kind::text && mKind != Kind::bytes) return {};
    return static_cast<Characters*>(mHeap)->view();
}

int Value::positionIn(const Key& key) const {
    // -1 sends the caller on to the named members. That holds for objects, for names and for
    // positions past the end.
    if (!isArray()) return -1;
    const int position = key.position();
    return position < size() ? position : -1;
}

const Value* Value::findNamed(const Key& key) const {
    const Table* content = table();
    Table* named = content ? content->members() : nullptr;
    // An array can have named members beside its elements. The key's name is asked for only when
    // there are members to search.
    return !named || named->named.empty() ? nullptr : named->find(key.name());
}

Value Value::operator[](const Key& key) const {
    // With 3 elements, position 5 is looked up as the name "5", which is where `set` stores
    // positions that are too far out. The result is a handle, so changing a table got this way
    // changes the tree.
    if (const int position = positionIn(key); position >= 0) return table()->elements[position];
    const Value* found = findNamed(key);
    return found ? *found : Value();
}

bool Value::has(const Key& key) const {
    // An element can be a gap, as `erase` leaves one: inside the size, but not present.
    if (const int position = positionIn(key); position >= 0) return table()->elements.kindAt(position) != Kind::absent;
    const Value* found = findNamed(key);
    return found && !found->isAbsent();
}

int Value::size() const {
    if (!table()) return 0;
    // For an array the named members are not counted.
    return static_cast<int>(isArray() ? table()->elements.size() : table()->named.size());
}

std::vector<Value::Member> Value::members() const {
    std::vector<Member> result;
    const Table* content = table();
    if (!content) return result;
    const std::span<const Entry> named = namedMembers();
    const std::size_t elements = content->isArray() ? content->elements.size() : 0;
    result.reserve(elements + named.size());
    // Elements come first, under their positions as text and with gaps included; an array's named
    // members follow.
    for (std::size_t i = 0; i < elements; ++i) result.emplace_back(std::to_string(i), content->elements[i]);
    for (const Entry& member : named) result.emplace_back(std::string(member.first.view()), member.second);
    return result;
}

// The span points into the table's own storage, so it must not be used after a change to the
// members.
std::span<const Value::Entry> Value::namedMembers() const {
    const Table* content = table();
    const Table* named = content ? content->members() : nullptr;
    return named ? std::span(named->named.begin(), named->named.size()) : std::span<const Entry>();
}

std::vector<std::string> Value::keys() const {
    std::vector<std::string> result;
    for (Member& member : members()) result.push_back(std::move(member.first));
    return result;
}

std::vector<Value> Value::elements() const {
    // An array's named members are left out here, unlike in `members`.
    if (isArray()) return table()->elements.toVector();
    std::vector<Value> result;
    if (!isObject()) return result;
    result.reserve(table()->named.size());
    for (const Entry& member : table()->named) result.push_back(member.second);
    return result;
}

int Value::indexOf(const Value& element) const {
    // On anything but an array the loop does not start, and the result is -1.
    for (int i = 0; isArray() && i < size(); ++i) {
        if (table()->elements[i].sameAs(element)) return i;
    }
    return -1;
}

// Lets a caller notice changes by comparing counts. It covers this table alone: a change inside a
// nested table raises only that one's count. A value without a table gives 0.
std::uint32_t Value::changes() const {
    const Table* content = table();
    return content ? content->changes : 0;
}

void Value::set(const Key& key, Value value) const {
    Table* content = table();
    if (!content) return Log::fault("tried to set \"", key.name(), "\" on a value that is not an object or array");
    ++content->changes;
    const int position = isArray() ? key.position() : -1;
    // A position far past the end is stored as a named member, so that one large number does not
    // make the array fill everything before it. With 3 elements, position 5 is a gap of 2.
    if (position < 0 || position - size() > ValueStorage::kLargestGap)
        return void(content->membersToChange().set(key.name(), std::move(value)));
    // The array grows to include the position, so 5 makes the size 6.
    if (position >= size()) content->elements.resize(position + 1);
    content->elements.put(position, std::move(value));
}

Value Value::replace(const Key& key, Value value) const {
    if (!isObject()) {
        // Read before `set`, which overwrites the element.
        Value replaced = (*this)[key];
        set(key, std::move(value));
        return replaced;
    }
    ++table()->changes;
    // For an object the table hands back the old value itself, which saves a separate lookup.
    return table()->set(key.name(), std::move(value));
}

void Value::add(const Key& key, double amount) const {
    set(key, (*this)[key].numberOr(0) + amount);
}

Value Value::ensureObject(const Key& key) const {
    // An array already there is kept, since it has a table too. Anything else under the key, such
    // as a number or text, is overwritten.
    if (!(*this)[key].table()) set(key, object());
    // Read back from the tree, so the caller gets a handle to the stored table and its changes
    // land there.
    return (*this)[key];
}

Value Value::ensureArray(const Key& key) const {
    if (!(*this)[key].isArray()) set(key, array());
    return (*this)[key];
}

void Value::erase(const Key& key) const {
    if (!table()) return;
    ++table()->changes;
    const int position = isArray() ? key.position() : -1;
    if (position >= 0 && position < size()) {
        // An absent value takes the element's place: later elements keep their positions and the
        // size stays. After erasing 1 from three elements the size is still 3, but `has(1)` is
        // false.
        table()->elements.put(position, Value());
    } else if (Table* named = table()->members()) {
        named->erase(key.name());
    }
}

void Value::push(Value element) const {
    if (Table* content = tableToChange(true)) {
        ++content->changes;
        content->elements.push(std::move(element));
    }
}

void Value::reserve(int count) const {
    // Room is no content, so `changes` is left alone.
    if (Table* content = table(); content && count > 0) {
        if (isArray()) {
            content->elements.reserve(static_cast<std::size_t>(count));
        } else {
            content->named.reserve(static_cast<std::size_t>(count));
        }
    }
}

void Value::insertAt(int index, Value element) const {
    if (Table* content = tableToChange(true)) {
        ++content->changes;
        // -1 inserts at the front, and an index past the end appends.
        content->elements.insert(static_cast<std::size_t>(std::clamp(index, 0, size())), std::move(element));
    }
}

Value Value::removeAt(int index) const {
    // Out of range gives an absent value and does not count as a change.
    if (!isArray() || index < 0 || index >= size()) return {};
    ++table()->changes;
    return table()->elements.take(static_cast<std::size_t>(index));
}

// Makes a new table whose nested tables are still shared with the original. A value without a
// table is returned as it is.
Value Value::shallowCopy(int room) const {
    const Table* content = table();
    if (!content) return *this;
    const auto extra = static_cast<std::size_t>(std::max(room, 0));
    if (!content->isArray()) return {mKind, Table::copyOfMembers(*content, extra)};
    Value copy(mKind, Table::copyOfElements(*content));
    // Copied separately, since otherwise the two arrays would share one set of named members.
    if (const Table* named = content->namedPart) copy.table()->namedPart = Table::copyOfMembers(*named, extra);
    return copy;
}

// Copies one level, then replaces each nested value by its own clone, so it recurses as deep as
// the tree. Characters stay shared, since `shallowCopy` just returns their handle. A table reached
// by two paths becomes two tables.
Value Value::clone() const {
    Value copy = shallowCopy();
    if (Table* content = copy.table()) {
        if (content->isArray()) {
            for (Value& element : content->elements.wide()) element = element.clone();
        }
        if (Table* named = content->members()) {
            for (Entry& member : named->named.keepingKinds()) member.second = member.second.clone();
        }
    }
    return copy;
}

namespace {

/// A region's blocks are huge pages of their own: a large tree fills a block of 2 MB with one fault, where blocks from
/// the heap took one for every page of 4 KB, since the heap hands what a tree leaves back to the system and the next
/// tree finds fresh pages. Any part that a block has room for is placed, a large object's members and its index among
/// them: allocated on their own, the members and index of an object of 16,000 rows took a fault for every 4 KB.
constexpr std::size_t kBlockBytes = HugePages::kBytes;
// Sizes are rounded up to this, so each part in a block starts at a multiple of 16.
constexpr std::size_t kPartAlignment = 16;

/// The most parts that a block can hold.
constexpr std::uint32_t kMostParts = kBlockBytes / kPartAlignment;

/// The start of a block: how many of its parts are held. While its region places parts in it, the count is ahead by
/// one and by the parts not yet placed, so that placing one changes nothing that other threads see.
struct Block {
    // With blocks of 2 MB this starts at 131073: one for the region and 131072 for parts it may
    // yet place.
    std::atomic<std::uint32_t> held{1 + kMostParts};
};
// The count's few bytes are rounded up to 16. As no part starts at offset 0, a placement of 0 can
// stand for memory outside any block.
constexpr std::size_t kFirstPart = (sizeof(Block) + kPartAlignment - 1) / kPartAlignment * kPartAlignment;
constexpr std::size_t kLargestPlaced = kBlockBytes - kFirstPart;

void letGoOf(Block* block, std::uint32_t parts) noexcept {
    // `fetch_sub` gives the count before, so equality means that nothing is left. The ordering
    // makes all that other threads did with their parts visible before the block is given back.
    if (block->held.fetch_sub(parts, std::memory_order_acq_rel) != parts) return;
    block->~Block();
    HugePages::keep(block);
}

/// While a tree is let go, the parts freed from one block one after another are counted off it in one go, when a part
/// of another block is freed or the tree is gone.
class FreedRun {
public:
    ~FreedRun() { countOff(); }

    /// Destroys a part and frees its memory, as `Region::deallocate` does.
    template <class Part>
    void free(Part* part) noexcept {
        // Read first, because the destructor ends the object that knows it.
        const std::uint32_t placedAt = part->placement();
        part->~Part();
        if (!placedAt || placedAt == ValueStorage::kOnHugePages) return ValueStorage::giveOwn(part, placedAt);
        // The placement is the part's offset in its block, so subtracting it finds the count at
        // the start.
        auto* block = std::launder(reinterpret_cast<Block*>(reinterpret_cast<std::byte*>(part) - placedAt));
        if (block != mBlock) {
            countOff();
            mBlock = block;
        }
        // The count in the block is still too high until `countOff`, which keeps the block from
        // going back while this run works in it.
        ++mParts;
    }

private:
    void countOff() noexcept {
        if (mBlock) letGoOf(mBlock, mParts);
        mParts = 0;
    }

    Block* mBlock = nullptr;
    std::uint32_t mParts = 0;
};

}  // namespace

void Value::letGo() noexcept {
    // Other handles remain, so the content stays.
    if (!mHeap->letGoOfHandle()) return;
    if (mKind < Kind::array) return Characters::destroy(static_cast<Characters*>(mHeap));
    // Then the tree under it is emptied in one loop, with no call for each part that it lets go.
    FreedRun freed;
    // Tables waiting to be emptied form a stack linked through `nextUnheld`, so a deep tree costs
    // no call stack. For an object holding an array of one text, the array goes on top, its text
    // is freed, then the array, then the object.
    Table* unheld = static_cast<Table*>(mHeap)->unhold(nullptr);
    while (Table* top = unheld) {
        Value* share = top->nextShare();
        if (!share) {
            // The link is read before the table that holds it is freed.
            unheld = top->nextUnheld;
            top->emptied();
            freed.free(top);
            continue;
        }
        Heap* part = share->mHeap;
        // A part with handles elsewhere outlives this tree and is not entered.
        if (!part->letGoOfHandle()) continue;
        if (share->mKind < Kind::array) {
            freed.free(static_cast<Characters*>(part));
            continue;
        }
        // A table whose last handle this was goes on top.
        unheld = static_cast<Table*>(part)->unhold(top);
    }
}

// Becomes the current region and remembers the one before, so regions nest and must end in reverse
// order.
Value::Region::Region() noexcept : mOuter(std::exchange(current, this)) {}

Value::Region::~Region() {
    // Only the region's own hold ends here. The block lives on until the last part in it is freed.
    leaveBlock();
    current = mOuter;
}

void Value::Region::leaveBlock() noexcept {
    // Takes back the advance for parts that were not placed, and the region's own one. With 3
    // placed and 1 already freed, 131072 less 131070 leaves the 2 still held.
    if (mBlock) letGoOf(std::launder(reinterpret_cast<Block*>(mBlock)), 1 + kMostParts - mPlaced);
    mBlock = nullptr;
}

// Null tells the caller to allocate by itself: there is no region, the part is too large for a
// block, or no kept block is to be had. `placedAt` is written only on success.
void* Value::Region::place(std::size_t size, std::uint32_t& placedAt) noexcept {
    Region* region = current;
    if (!region || size > kLargestPlaced) return nullptr;
    size = (size + kPartAlignment - 1) / kPartAlignment * kPartAlignment;
    if (!region->mBlock || region->mUsed + size > kBlockBytes) {
        auto* memory = static_cast<std::byte*>(HugePages::tryTakeKept());
        if (!memory) return nullptr;
        auto* block = new (memory) Block;
        // A large part that the block being filled has no room for takes a fresh block, and whichever of the two has
        // the more room left goes on being filled: the other's rest stays empty.
        if (region->mBlock && kBlockBytes - region->mUsed > kBlockBytes - kFirstPart - size) {
            // Drops the count to 1, for this single part: freeing it gives the block back.
            letGoOf(block, kMostParts);
            placedAt = static_cast<std::uint32_t>(kFirstPart);
            return memory + kFirstPart;
        }
        // The old block is left only once the new one is certain, so a failed attempt leaves the
        // region as it was.
        region->leaveBlock();
        region->mBlock = memory;
        region->mUsed = kFirstPart;
        region->mPlaced = 0;
    }
    std::byte* part = region->mBlock + region->mUsed;
    placedAt = static_cast<std::uint32_t>(region->mUsed);
    region->mUsed += size;
    ++region->mPlaced;
    return part;
}

void Value::Region::deallocate(void* part, std::uint32_t placedAt) noexcept {
    // 0 and `kOnHugePages` mark memory that is not in a block, so there is no count to lower.
    if (!placedAt || placedAt == ValueStorage::kOnHugePages) return ValueStorage::giveOwn(part, placedAt);
    letGoOf(std::launder(reinterpret_cast<Block*>(static_cast<std::byte*>(part) - placedAt)), 1);
}

std::ostream& operator<<(std::ostream& out, const Value& value) {
    // JSON has no form for an absent value, so it prints as a bare word.
    return out << (value.isAbsent() ? "absent" : Json::stringify(value));
}

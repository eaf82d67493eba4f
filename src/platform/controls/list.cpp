/*
 * Shows a long list through a few rows that are handed other items as it scrolls. Changes to
 * items, layout or rows adjust the bookkeeping and invalidate; `arrangeContent` later measures,
 * fills the view and places the rows. A row moves between three places: `mRows`, by item index,
 * while shown; `mSpareRows` while it waits for an item; and `mNextRow` when filled ahead. Indexes
 * in `mItems`, `mPlacement` and `mRows` must stay in step, so inserting and removing touch all
 * three.
 */
#include "platform/controls/list.h"

#include "platform/controls/item_placement.h"
#include "platform/text/text_field.h"

ListRow::ListRow() {
    on(Events::kTouch, &mOwnListeners, [this](TouchEvent& touch) { onTouch(touch); });
    on(Events::kResize, &mOwnListeners, [this] { sizeChanged(); });
}

List* ListRow::list() const {
    // Rows are children of the list's content, so the list is two levels up.
    return parent() ? dynamic_cast<List*>(parent()->parent()) : nullptr;
}

bool ListRow::isListScrolling() const {
    const Scroller* scroller = Scroller::around(this);
    return scroller && scroller->isScrolling();
}

void ListRow::sizeChanged() {
    if (List* owner = list()) {
        owner->mRowsResized = true;
        owner->invalidate();
    }
}

void ListRow::onTouch(TouchEvent& touch) {
    if (!mPress.follow(touch, *this)) return;
    dispatch(Events::kTriggered);
    // Looked up after the dispatch, since a listener may have taken the row out of the list.
    if (List* owner = list(); owner && owner->isSelectable()) owner->setSelectedIndex(mIndex);
}

void ListRow::onRemovedFromStage() {
    mPress.cancel();
    Control::onRemovedFromStage();
}

List::List(Size size, ListLayout layout) {
    setSize(size.width, size.height);
    setLayout(layout);
}

List::~List() = default;

void List::setLayout(ListLayout layout) {
    mLayout = layout;
    setHorizontal(layout.flow == ListLayout::Flow::horizontal);
    // A new placement knows no sizes, so the flag below has the shown rows measured again.
    mPlacement = std::make_unique<ItemPlacement>(mLayout, itemCount());
    mRowsResized = true;
    invalidate();
}

void List::setRowFactory(RowFactory factory) {
    mFactory = std::move(factory);
    // Rows from the former factory must not be reused, so they are disposed rather than kept as
    // spares.
    discardRows();
    setLayout(mLayout);
}

void List::setItems(std::vector<Value> items) {
    mItems = std::move(items);
    mScrollRequest.reset();
    refreshItems();
    setLayout(mLayout);
    scrollTo(0);
    setSelectedIndex(-1);
}

void List::setItems(std::vector<Value> items, RowFactory factory) {
    setRowFactory(std::move(factory));
    setItems(std::move(items));
}

void List::insertItem(int index, Value item) {
    index = std::clamp(index, 0, itemCount());
    mItems.insert(mItems.begin() + index, std::move(item));
    mPlacement->insertItem(index);
    dropNextRow();
    // The selection follows its item without a change event: inserting at 3 turns a selection of 5
    // into 6.
    if (mSelectedIndex >= index) ++mSelectedIndex;
    // Rows from here on show items whose indexes have moved, so they are given up and filled anew.
    retireRows([index](int shown) { return shown >= index; });
    invalidate();
}

void List::removeItem(int index) {
    if (!isItem(index)) return;
    mItems.erase(mItems.begin() + index);
    mPlacement->removeItem(index);
    dropNextRow();
    retireRows([index](int shown) { return shown >= index; });
    invalidate();
    // Losing the selected item dispatches a change; a selection further on just moves down, from 5
    // to 4 when item 2 goes.
    if (mSelectedIndex == index) setSelectedIndex(-1);
    if (mSelectedIndex > index) --mSelectedIndex;
}

void List::refreshItem(int index) {
    if (mNextRow && mNextRow->first == index) dropNextRow();
    retireRows([index](int shown) { return shown == index; });
}

void List::refreshItems() {
    dropNextRow();
    retireRows([](int) { return true; });
}

void List::scrollToIndex(int index, double seconds) {
    mScrollRequest = {index, seconds};
    invalidate();
}

void List::setSelectedIndex(int index) {
    if (!isItem(index)) index = -1;
    if (std::exchange(mSelectedIndex, index) == index) return;
    // Walks a copy, because an overridden `setSelected` might change `mRows`.
    for (const auto& [shown, row] : std::map(mRows)) {
        if (row->isSelected() != (shown == index)) row->setSelected(shown == index);
    }
    dispatch(Events::kChange);
}

Value List::selectedItem() const {
    return isItem(mSelectedIndex) ? mItems[mSelectedIndex] : Value();
}

ListRow* List::rowAt(int index) {
    validate();
    const auto found = mRows.find(index);
    return found == mRows.end() ? nullptr : found->second.get();
}

std::vector<Ref<ListRow>> List::rows() {
    validate();
    std::vector<Ref<ListRow>> shown;
    for (const auto& [index, row] : mRows) shown.push_back(row);
    return shown;
}

void List::retireRows(const std::function<bool(int index)>& shouldRetire) {
    const auto retired = std::erase_if(mRows, [&](const auto& entry) {
        if (!shouldRetire(entry.first)) return false;
        mSpareRows.push_back(entry.second);
        return true;
    });
    if (retired > 0) invalidate();
}

void List::discardRows() {
    refreshItems();
    for (const Ref<ListRow>& row : std::exchange(mSpareRows, {})) row->dispose();
}

Ref<ListRow> List::takeRow() {
    if (mSpareRows.empty()) {
        Ref<ListRow> row = mFactory();
        content()->addChild(row);
        return row;
    }
    Ref<ListRow> row = mSpareRows.back();
    mSpareRows.pop_back();
    return row;
}

void List::showRow(int index) {
    // A row prepared for this item already has its index and data and only needs showing.
    const bool prepared = mNextRow && mNextRow->first == index;
    const Ref<ListRow> row = prepared ? std::exchange(mNextRow, std::nullopt)->second : takeRow();
    mRows[index] = row;
    mRowsShuffled = true;
    row->setVisible(true);
    if (!prepared) {
        const Value item = mItems[index];
        row->setIndex(index);
        row->setData(item);
    }
    if (row->isSelected() != (index == mSelectedIndex)) row->setSelected(index == mSelectedIndex);
    measure(*row);
}

void List::prepareNextRow() {
    // The direction is kept while the position stands still, so a layout without scrolling does
    // not flip the guess.
    if (const double position = scrollPosition(); position != mFilledAt) {
        mScrollsBack = position < mFilledAt;
        mFilledAt = position;
    }
    if (mRows.empty()) return;
    const int next = mScrollsBack ? mRows.begin()->first - 1 : mRows.rbegin()->first + 1;
    if (mNextRow && mNextRow->first == next) return;
    dropNextRow();
    if (!isItem(next) || mRows.contains(next)) return;
    const Ref<ListRow> row = takeRow();
    row->setVisible(false);
    row->setIndex(next);
    row->setData(mItems[next]);
    paintTextsAhead(*row);
    mNextRow = {next, row};
}

void List::dropNextRow() {
    if (mNextRow) mSpareRows.push_back(std::exchange(mNextRow, std::nullopt)->second);
}

void List::measure(const ListRow& row) {
    if (isItem(row.index())) mPlacement->setItemSize(row.index(), {row.width(), row.height()});
}

/// Rows are measured as they are shown, which moves those after them. So the anchor's row is shown first, and the
/// others one by one outward from it, while it keeps its place in the view.
void List::fillAround(int anchor) {
    const auto show = [&](int index) {
        if (mRows.contains(index)) return;
        // Measuring a row before the anchor moves the anchor, so the view moves along: in a
        // column, a row guessed at 50 that measures 80 shifts the position by 30.
        const double before = mPlacement->startOf(anchor);
        showRow(index);
        if (index < anchor && isItem(anchor)) shiftPosition(mPlacement->startOf(anchor) - before);
    };
    // The range is asked for again at each step, because each measured row can change how many
    // fit.
    for (int index = anchor; isItem(index) && (index == anchor || index < itemsInView().end); ++index) show(index);
    for (int index = anchor - 1; isItem(anchor) && index >= itemsInView().first; --index) show(index);
}

ItemPlacement::Range List::itemsInView() {
    // Keeps the view from running past the end: at length 1000 and view 400, a position of 650
    // counts as 600.
    const double from = std::min(scrollPosition(), std::max(0.0, mPlacement->length() - viewLength()));
    return mPlacement->itemsBetween(from, from + viewLength());
}

void List::fillView() {
    const auto retireHidden = [this] {
        retireRows([inView = itemsInView()](int shown) { return !inView.contains(shown); });
    };
    // Until one row is measured, items count as having no size, and far too many would seem to be
    // in view.
    if (!mPlacement->hasMeasuredAny() && mRows.empty()) showRow(0);
    if (const auto request = std::exchange(mScrollRequest, std::nullopt)) serve(*request);
    // Before filling, this frees rows for reuse; the second call retires those that measuring
    // pushed out of view.
    retireHidden();
    fillAround(mRows.empty() ? itemsInView().first : mRows.begin()->first);
    retireHidden();
    prepareNextRow();
}

void List::serve(const ScrollRequest& request) {
    if (!isItem(request.index)) return;
    // A function, since the target depends on sizes that may still be measured. A middle at 1000
    // in a view of 400 gives 800.
    const auto target = [this, index = request.index] {
        return isItem(index) ? mPlacement->middleOf(index) - viewLength() / 2 : scrollPosition();
    };
    if (request.seconds > 0) return glideAfter(target, request.seconds);
    // Keeps at most the requested row, which then serves as the anchor for `fillAround`.
    retireRows([&](int shown) { return shown != request.index; });
    if (mRows.empty()) showRow(request.index);
    scrollTo(target());
}

double List::arrangeContent() {
    mPlacement->setView(size());
    if (mRowsResized) {
        for (const auto& [index, row] : mRows) measure(*row);
    }
    if (mFactory && !mItems.empty()) fillView();
    mRowsResized = false;

    // Spare rows are hidden only now, so that rows reused within this pass stay visible
    // throughout.
    for (const Ref<ListRow>& row : mSpareRows) row->setVisible(false);
    for (const auto& [index, row] : mRows) {
        const Rect box = mPlacement->boxOf(index);
        row->setPosition(box.x, box.y);
        // Adding the rows again in index order restores the order in which they are drawn.
        if (mRowsShuffled) content()->addChild(row);
    }
    mRowsShuffled = false;
    return mPlacement->length();
}

void List::onDispose() {
    mItems.clear();
    // With neither items nor factory, `arrangeContent` no longer fills the view.
    mFactory = nullptr;
    discardRows();
    Scroller::onDispose();
}

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/controls/item_placement.h"
#include "platform/controls/scroller.h"

class List;

/// One row of a `List`, which hands it other items as it scrolls. A tap dispatches `Events::kTriggered`, which does not
/// bubble, and then selects the row. A row also works outside any list.
///
/// The list measures `width()` and `height()` after handing over an item and again whenever either is set.
class ListRow : public Control {
public:
    ListRow();

    const Value& data() const { return mData; }
    virtual void setData(Value data) { mData = std::move(data); }
    /// -1 outside a list. The list sets it before the data.
    int index() const { return mIndex; }
    virtual void setIndex(int index) { mIndex = index; }
    bool isSelected() const { return mSelected; }
    virtual void setSelected(bool selected) { mSelected = selected; }

    /// Null outside a list.
    List* list() const;
    bool isListScrolling() const;
    /// Has the list measure the row again, for one that grew or shrank without its size being set.
    void sizeChanged();

protected:
    /// Gets every touch of the row and its children. It does not depend on listeners that the row itself owns, so
    /// `off(this)` leaves it working. An override calls this version for the tap.
    virtual void onTouch(TouchEvent& touch);
    void onRemovedFromStage() override;

private:
    Value mData;
    int mIndex = -1;
    bool mSelected = false;
    PressTracker mPress;
    Scope mOwnListeners;
};

using RowFactory = std::function<Ref<ListRow>()>;

/// The factory of a row class; any arguments go to each row's constructor.
template <class Row, class... Arguments>
RowFactory rowsOf(Arguments... arguments) {
    return [arguments...]() -> Ref<ListRow> { return make<Row>(arguments...); };
}

/// Shows any number of items through just the rows that fit its view. Rows are made and filled at the next layout, as
/// children of `content()`. It dispatches `Events::kChange` when the selection changes.
///
///     mList = add(make<List>(Size{620, 500}, ListLayout::vertical(5)), {10, 110});
///     mList->setItems(mails, rowsOf<ItemMail>());
class List : public Scroller {
public:
    explicit List(Size size = {}, ListLayout layout = ListLayout::vertical());
    ~List() override;

    const ListLayout& layout() const { return mLayout; }
    void setLayout(ListLayout layout);
    void setRowFactory(RowFactory factory);

    const std::vector<Value>& items() const { return mItems; }
    int itemCount() const { return static_cast<int>(mItems.size()); }
    /// Replaces all items, drops the selection and goes back to the start.
    void setItems(std::vector<Value> items);
    void setItems(std::vector<Value> items, RowFactory factory);
    /// These keep the scroll position.
    void addItem(Value item) { insertItem(itemCount(), std::move(item)); }
    void insertItem(int index, Value item);
    void removeItem(int index);
    /// Hands a row, or every row, its item again.
    void refreshItem(int index);
    void refreshItems();

    /// Brings an item as near to the middle of the view as the ends allow.
    void scrollToIndex(int index, double seconds = 0);

    /// Whether a tap selects; on at first. Code can always select.
    void setSelectable(bool selectable) { mSelectable = selectable; }
    bool isSelectable() const { return mSelectable; }
    /// -1 for none.
    int selectedIndex() const { return mSelectedIndex; }
    void setSelectedIndex(int index);
    Value selectedItem() const;

    /// The row that shows an item, or null while that is out of view.
    ListRow* rowAt(int index);
    /// The rows in view, in the order of their items.
    std::vector<Ref<ListRow>> rows();

protected:
    double arrangeContent() override;
    void onDispose() override;

private:
    friend class ListRow;
    struct ScrollRequest {
        int index;
        double seconds;
    };

    bool isItem(int index) const { return index >= 0 && index < itemCount(); }
    void retireRows(const std::function<bool(int index)>& shouldRetire);
    void discardRows();
    void showRow(int index);
    /// A spare row, or else a new one.
    Ref<ListRow> takeRow();
    /// Fills a hidden row with the item that scrolling on the same way brings into view next, and starts painting its
    /// texts, so that the frame which shows it has only to place it.
    void prepareNextRow();
    void dropNextRow();
    void measure(const ListRow& row);
    void fillView();
    void fillAround(int anchor);
    ItemPlacement::Range itemsInView();
    void serve(const ScrollRequest& request);

    ListLayout mLayout;
    RowFactory mFactory;
    std::vector<Value> mItems;
    std::unique_ptr<ItemPlacement> mPlacement;
    std::map<int, Ref<ListRow>> mRows;
    /// Rows that left the view and wait, hidden, for another item. They stay on the stage, since many a row lets go of
    /// its parts when it leaves.
    std::vector<Ref<ListRow>> mSpareRows;
    /// The row made ready for the next item to come into view, by its item's index; it waits hidden as spare rows do.
    std::optional<std::pair<int, Ref<ListRow>>> mNextRow;
    double mFilledAt = 0;
    bool mScrollsBack = false;
    std::optional<ScrollRequest> mScrollRequest;
    int mSelectedIndex = -1;
    bool mSelectable = true;
    bool mRowsResized = false;
    /// The rows are no longer drawn in the order of their items.
    bool mRowsShuffled = false;
};

/*
 * Keeps the list of object values and the selected index here and treats the Qt box as a view of
 * them. Changes to the items update both, then refill the box through rebuild(), with updating_
 * raised so that the index changes this causes are not taken for the user's. Choices in the box
 * arrive through its index signal and go on to the notification and the delegate.
 */
#include "AppKitQt/NSComboBox.h"

#include "Foundation/NSNotificationCenter.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

QComboBox* makeComboBox()
{
    auto* combo = new QComboBox;
    // Comes first: it creates the line edit that the constructor hands to the base class and that
    // setCompleter() needs.
    combo->setEditable(true);
    // The list is the caller's: typed text is neither added to it nor completed from it.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    return combo;
}

} // namespace

NSComboBox::NSComboBox(const CGRect& frame) : NSComboBox(frame, makeComboBox()) {}

// The box is a parameter because the base class needs it and its line edit before combo_ is
// initialised.
NSComboBox::NSComboBox(const CGRect& frame, QComboBox* combo) : NSTextField(frame, combo, combo->lineEdit()), combo_(combo)
{
    QObject::connect(combo_, &QComboBox::currentIndexChanged, combo_, [this](int index) {
        if (!updating_) userSelected(index);
    });
}

// The Qt box outlives this part of the control and clears its list as it goes.
NSComboBox::~NSComboBox() { combo_->blockSignals(true); }

Any NSComboBox::itemObjectValueAtIndex(long index) const
{
    // Out of range, -1 included, gives an empty Any, so objectValueOfSelectedItem() needs no check
    // of its own.
    return index >= 0 && index < numberOfItems() ? items_[std::size_t(index)] : Any();
}

long NSComboBox::indexOfItemWithObjectValue(const Any& value) const
{
    auto found = std::find(items_.begin(), items_.end(), value);
    return found == items_.end() ? -1 : long(found - items_.begin());
}

void NSComboBox::addItemWithObjectValue(Any value) { insertItemWithObjectValue(std::move(value), numberOfItems()); }

void NSComboBox::addItemsWithObjectValues(const std::vector<Any>& values)
{
    items_.insert(items_.end(), values.begin(), values.end());
    rebuild();
}

void NSComboBox::insertItemWithObjectValue(Any value, long index)
{
    // With three items, -2 becomes 0 and 9 becomes 3, which appends.
    index = std::clamp<long>(index, 0, numberOfItems());
    items_.insert(items_.begin() + index, std::move(value));
    // The selection follows its item: with item 1 selected, inserting at 1 makes it 2. With none
    // selected, -1 is below any clamped index and stays.
    if (selected_ >= index) ++selected_;
    rebuild();
}

void NSComboBox::removeItemAtIndex(long index)
{
    if (index < 0 || index >= numberOfItems()) return;
    items_.erase(items_.begin() + index);
    if (selected_ == index) selected_ = -1;
    else if (selected_ > index) --selected_;
    rebuild();
}

void NSComboBox::removeAllItems()
{
    items_.clear();
    selected_ = -1;
    rebuild();
}

Any NSComboBox::objectValueOfSelectedItem() const { return itemObjectValueAtIndex(selected_); }

void NSComboBox::selectItemAtIndex(long index)
{
    if (index < 0 || index >= numberOfItems()) return;
    selected_ = index;
    setObjectValue(items_[std::size_t(index)]);
    rebuild();
}

void NSComboBox::selectItemWithObjectValue(const Any& value)
{
    long index = indexOfItemWithObjectValue(value);
    if (index >= 0) selectItemAtIndex(index);
    else selected_ = -1;
}

void NSComboBox::deselectItemAtIndex(long index)
{
    if (index == selected_) selected_ = -1;
    rebuild();
}

long NSComboBox::numberOfVisibleItems() const { return combo_->maxVisibleItems(); }

void NSComboBox::setNumberOfVisibleItems(long count) { combo_->setMaxVisibleItems(int(std::max<long>(1, count))); }

void NSComboBox::rebuild()
{
    updating_ = true;
    // Read before clear(), which empties the line edit too; text in the middle of editing exists
    // nowhere else.
    QString text = combo_->lineEdit()->text();
    combo_->clear();
    for (const Any& item : items_) combo_->addItem(QString::fromStdString(NSCell::stringForObjectValue(item)));
    combo_->setCurrentIndex(int(selected_));
    // The list does not change the text.
    combo_->lineEdit()->setText(isEditing() ? text : QString::fromStdString(stringValue()));
    updating_ = false;
    invalidateIntrinsicContentSize();
}

void NSComboBox::userSelected(int index)
{
    // Qt reports -1 when the box has no current item.
    if (index < 0 || index >= numberOfItems()) return;
    selected_ = index;
    // While editing, the chosen item's text is the edited text; else it is the value.
    if (!isEditing()) setObjectValue(items_[std::size_t(index)]);
    NSNotification notification(NSComboBoxSelectionDidChangeNotification, this);
    NSNotificationCenter::defaultCenter()->postNotificationName(NSComboBoxSelectionDidChangeNotification, this);
    if (auto* delegate = dynamic_cast<NSComboBoxDelegate*>(this->delegate())) delegate->comboBoxSelectionDidChange(notification);
}

void NSComboBox::textDidChange(const NSNotification& notification)
{
    // Cleared before the base class tells observers, so they already find no item selected.
    selected_ = -1;
    NSTextField::textDidChange(notification);
}

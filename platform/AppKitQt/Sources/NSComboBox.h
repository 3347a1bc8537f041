#pragma once
// A combo box: a text field around an editable QComboBox whose list holds object values, shown as their text.
// Choosing an item tells the delegate; the action goes at every end of editing.

#include "AppKitQt/NSTextField.h"

#include <vector>

class QComboBox;

inline const NSNotificationName NSComboBoxSelectionDidChangeNotification = "NSComboBoxSelectionDidChangeNotification";

class NSComboBoxDelegate : public NSControlTextEditingDelegate {
public:
    // After the user chose an item of the list.
    virtual void comboBoxSelectionDidChange(const NSNotification&) {}
};

class NSComboBox : public NSTextField {
public:
    explicit NSComboBox(const CGRect& frame = CGRect());
    ~NSComboBox() override;

    const std::vector<Any>& objectValues() const { return items_; }
    long numberOfItems() const { return long(items_.size()); }
    Any itemObjectValueAtIndex(long index) const;
    // -1 when no item holds the value.
    long indexOfItemWithObjectValue(const Any& value) const;
    void addItemWithObjectValue(Any value);
    void addItemsWithObjectValues(const std::vector<Any>& values);
    void insertItemWithObjectValue(Any value, long index);
    void removeItemAtIndex(long index);
    void removeAllItems();

    // -1 when none; typing leaves no item selected.
    long indexOfSelectedItem() const { return selected_; }
    // Null when none.
    Any objectValueOfSelectedItem() const;
    // Selects the item and shows its value; without telling the delegate.
    void selectItemAtIndex(long index);
    void selectItemWithObjectValue(const Any& value);
    void deselectItemAtIndex(long index);

    long numberOfVisibleItems() const;
    void setNumberOfVisibleItems(long count);

    QComboBox* qtComboBox() const { return combo_; }

    void textDidChange(const NSNotification& notification) override;

protected:
    bool sendsActionOnEndEditing() const override { return true; }

private:
    NSComboBox(const CGRect& frame, QComboBox* combo);
    void rebuild();
    void userSelected(int index);

    QComboBox* combo_;
    std::vector<Any> items_;
    long selected_ = -1;
    bool updating_ = false;
};

#pragma once
// The acknowledgments: on the left the names of the components the application ships, read from
// "Acknowledgments.json" in the main bundle and sorted; on the right the licence of the one selected.
#include "OndrixAppUI/Acknowledgments/AcknowledgmentItem.h"
#include "OndrixAppUI/Acknowledgments/AcknowledgmentsListView.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ScrollView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/StackView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TextView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ViewController.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include "vynTypes/EventHandler.h"

#include <memory>
#include <optional>
#include <vector>

namespace ondrix {

class AnalyticsModel;
class AcknowledgmentsListItemView;

class AcknowledgmentsViewController : public qo::ViewController {
public:
    AcknowledgmentsViewController();
    ~AcknowledgmentsViewController() override;

    // The items of the file, sorted by id in Unicode canonical order, equal ids in file order. A file that is
    // missing, unreadable, not JSON or not a list of objects gives none and one logged error; an object
    // without a string "id" and a string "license" is left out.
    static std::vector<AcknowledgmentItem> readAcknowledgmentsFile();

    // Each made on first use, then kept.
    AnalyticsModel& analytics();
    qo::StackView& stackView();
    AcknowledgmentsListView& listView();
    qo::View& spacerView();
    qo::TextView& textView();
    qo::ScrollView& scrollView();

    const std::vector<AcknowledgmentItem>& items() const { return items_; }
    // The list's rows, in the order of the items.
    std::vector<AcknowledgmentsListItemView*> rows();
    // Fired at every selection.
    qo::EventHandler<AcknowledgmentItem> onSelected;
    const std::optional<AcknowledgmentItem>& selectedItem() const { return selectedItem_; }

    // Shows the item's licence, then tells onSelected.
    void select(const AcknowledgmentItem& item);
    // Selects the item `step` rows from the selected one, when there is one there (the list's Up and Down).
    void selectAdjacent(long step);

protected:
    void setupUI() override;
    void setupLayout() override;
    void setupDefaults() override;
    void onViewDidAppear(bool isAnimated) override;

private:
    std::shared_ptr<AnalyticsModel> analytics_;
    qo::HeldView<qo::StackView> stackView_;
    qo::HeldView<AcknowledgmentsListView> listView_;
    qo::HeldView<qo::View> spacerView_;
    qo::HeldView<qo::TextView> textView_;
    qo::HeldView<qo::ScrollView> scrollView_;
    std::vector<AcknowledgmentItem> items_;
    std::optional<AcknowledgmentItem> selectedItem_;
};

}  // namespace ondrix

#pragma once
// Collection-view layouts: they say where each item and decoration goes, as layout attributes. A layout is
// prepared once after each invalidation, before the collection view next asks it anything. Decoration views
// are registered with the layout by kind. The grid layout fills rows of equally sized items.

#include "CoreGraphics/CGGeometry.h"
#include "CoreGraphics/NSGeometry.h"
#include "Foundation/Badge.h"
#include "Foundation/NSIndexPath.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NSCollectionView;
class NSView;

using NSCollectionViewDecorationElementKind = std::string;

// Where one element of a collection view goes. Subclasses add fields of their own; the collection view
// hands its decoration views the layout's own objects.
class NSCollectionViewLayoutAttributes {
public:
    enum class ElementCategory { item = 0, supplementaryView = 1, decorationView = 2, interItemGap = 3 };

    NSCollectionViewLayoutAttributes() = default;
    virtual ~NSCollectionViewLayoutAttributes() = default;

    // Attributes of the class T for an item, or for a decoration of a kind.
    template <class T = NSCollectionViewLayoutAttributes>
    static std::shared_ptr<T> layoutAttributesForItemWithIndexPath(const NSIndexPath& indexPath)
    {
        auto attributes = std::make_shared<T>();
        NSCollectionViewLayoutAttributes& base = *attributes;
        base.indexPath_ = indexPath;
        return attributes;
    }
    template <class T = NSCollectionViewLayoutAttributes>
    static std::shared_ptr<T> layoutAttributesForDecorationViewOfKind(const NSCollectionViewDecorationElementKind& kind,
                                                                      const NSIndexPath& indexPath)
    {
        auto attributes = std::make_shared<T>();
        NSCollectionViewLayoutAttributes& base = *attributes;
        base.indexPath_ = indexPath;
        base.category_ = ElementCategory::decorationView;
        base.kind_ = kind;
        return attributes;
    }

    const std::optional<NSIndexPath>& indexPath() const { return indexPath_; }
    void setIndexPath(std::optional<NSIndexPath> indexPath) { indexPath_ = std::move(indexPath); }
    ElementCategory representedElementCategory() const { return category_; }
    // The decoration kind; none for items.
    const std::optional<NSCollectionViewDecorationElementKind>& representedElementKind() const { return kind_; }

    CGRect frame() const { return frame_; }
    void setFrame(const CGRect& frame) { frame_ = frame; }
    CGSize size() const { return frame_.size; }
    CGFloat alpha() const { return alpha_; }
    void setAlpha(CGFloat alpha) { alpha_ = alpha; }
    long zIndex() const { return zIndex_; }
    void setZIndex(long zIndex) { zIndex_ = zIndex; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }

private:
    std::optional<NSIndexPath> indexPath_;
    ElementCategory category_ = ElementCategory::item;
    std::optional<NSCollectionViewDecorationElementKind> kind_;
    CGRect frame_;
    CGFloat alpha_ = 1;
    long zIndex_ = 0;
    bool hidden_ = false;
};

using NSCollectionViewLayoutAttributesList = std::vector<std::shared_ptr<NSCollectionViewLayoutAttributes>>;

// What a decoration view (an NSView) adds to take part in a collection view.
class NSCollectionViewElement {
public:
    virtual ~NSCollectionViewElement() = default;
    // The attributes the layout gave for the place this view now shows; the frame is already set.
    virtual void applyLayoutAttributes(const std::shared_ptr<NSCollectionViewLayoutAttributes>&) {}
    // Before the view is handed out again.
    virtual void prepareForReuse() {}
};

class NSCollectionViewLayout {
public:
    // Makes a decoration view; the view must also be an NSCollectionViewElement to be told its attributes.
    using DecorationViewFactory = std::function<NSView*()>;

    NSCollectionViewLayout() = default;
    virtual ~NSCollectionViewLayout();
    NSCollectionViewLayout(const NSCollectionViewLayout&) = delete;
    NSCollectionViewLayout& operator=(const NSCollectionViewLayout&) = delete;

    NSCollectionView* collectionView() const { return collectionView_; }

    virtual void prepareLayout() {}
    virtual CGSize collectionViewContentSize() const { return {}; }
    // Asked when the collection view's bounds change; true makes the layout prepare again.
    virtual bool shouldInvalidateLayoutForBoundsChange(const CGRect&) { return false; }
    virtual NSCollectionViewLayoutAttributesList layoutAttributesForElementsInRect(const CGRect&) { return {}; }
    virtual std::shared_ptr<NSCollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const NSIndexPath&)
    {
        return nullptr;
    }
    virtual std::shared_ptr<NSCollectionViewLayoutAttributes> layoutAttributesForDecorationViewOfKind(
        const NSCollectionViewDecorationElementKind&, const NSIndexPath&)
    {
        return nullptr;
    }
    // The next query of the collection view prepares the layout first, and its elements are placed anew.
    virtual void invalidateLayout();

    void registerClassForDecorationViewOfKind(DecorationViewFactory factory, const NSCollectionViewDecorationElementKind& kind);
    template <class View>
    void registerClassForDecorationViewOfKind(const NSCollectionViewDecorationElementKind& kind)
    {
        registerClassForDecorationViewOfKind([] { return static_cast<NSView*>(new View); }, kind);
    }
    // The registered factory of a kind, or none.
    const DecorationViewFactory* decorationViewFactory(const NSCollectionViewDecorationElementKind& kind) const;

    // For the collection view that takes the layout (null once it no longer has it).
    void setCollectionView(Badge<NSCollectionView>, NSCollectionView* collectionView) { collectionView_ = collectionView; }

private:
    NSCollectionView* collectionView_ = nullptr;
    std::map<NSCollectionViewDecorationElementKind, DecorationViewFactory> decorations_;
};

// Rows of items of one size, left to right and top to bottom; a section starts a new row. Items widen from
// the minimum towards the maximum size to fill a row; with one row at most, all items stand in that row.
class NSCollectionViewGridLayout : public NSCollectionViewLayout {
public:
    // 0 for no limit.
    long maximumNumberOfRows() const { return maximumRows_; }
    void setMaximumNumberOfRows(long rows);
    long maximumNumberOfColumns() const { return maximumColumns_; }
    void setMaximumNumberOfColumns(long columns);
    CGSize minimumItemSize() const { return minimumItemSize_; }
    void setMinimumItemSize(CGSize size);
    // A zero dimension sets no maximum.
    CGSize maximumItemSize() const { return maximumItemSize_; }
    void setMaximumItemSize(CGSize size);
    CGFloat minimumInteritemSpacing() const { return interitemSpacing_; }
    void setMinimumInteritemSpacing(CGFloat spacing);
    CGFloat minimumLineSpacing() const { return lineSpacing_; }
    void setMinimumLineSpacing(CGFloat spacing);
    NSEdgeInsets margins() const { return margins_; }
    void setMargins(NSEdgeInsets margins);

    void prepareLayout() override;
    CGSize collectionViewContentSize() const override { return contentSize_; }
    bool shouldInvalidateLayoutForBoundsChange(const CGRect& newBounds) override;
    NSCollectionViewLayoutAttributesList layoutAttributesForElementsInRect(const CGRect& rect) override;
    std::shared_ptr<NSCollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const NSIndexPath& indexPath) override;

private:
    template <class T>
    void change(T& setting, T value)
    {
        setting = value;
        invalidateLayout();
    }

    long maximumRows_ = 0;
    long maximumColumns_ = 0;
    CGSize minimumItemSize_{50, 50};
    CGSize maximumItemSize_;
    CGFloat interitemSpacing_ = 10;
    CGFloat lineSpacing_ = 10;
    NSEdgeInsets margins_;
    CGSize contentSize_;
    CGFloat preparedWidth_ = -1;
    NSCollectionViewLayoutAttributesList items_;
};

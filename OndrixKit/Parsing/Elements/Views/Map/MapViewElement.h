#pragma once
// The "mapView" of either toolkit: an MKMapView whose file imports MapKit, with its map type and its
// interaction and display switches, each written whatever its value. Both toolkits read the whole table;
// rotation and pitch are not written on tvOS.

#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"

namespace ondrix {

// What both map views share, over the toolkit's view base that gets what they do not claim.
template <class Base>
class MapViewElementType : public Base {
public:
    using Base::Base;

    std::string systemClassName() const override { return "MKMapView"; }
    std::string defaultTypeID() const override { return "MapView"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;

protected:
    // Adds MapKit.
    void didProcess() override;
};

extern template class MapViewElementType<AKViewElement>;
extern template class MapViewElementType<UKViewElement>;

class AKMapViewElement : public MapViewElementType<AKViewElement> {
public:
    using MapViewElementType::MapViewElementType;
};

class UKMapViewElement : public MapViewElementType<UKViewElement> {
public:
    using MapViewElementType::MapViewElementType;
};

}  // namespace ondrix

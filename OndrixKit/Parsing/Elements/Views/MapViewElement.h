#pragma once
// The "mapView" of either toolkit: an MKMapView whose file imports MapKit, with its map type and its
// interaction and display switches, each written whatever its value. Both toolkits read the whole table;
// rotation and pitch are not written on tvOS.

#include "OndrixKit/Parsing/Elements/Views/KitViewElement.h"

namespace ondrix {

class AKMapViewElement : public KitViewElement<AKViewElement> {
public:
    AKMapViewElement(NodeRef node, ContextRef context);
};

class UKMapViewElement : public KitViewElement<UKViewElement> {
public:
    UKMapViewElement(NodeRef node, ContextRef context);
};

}  // namespace ondrix

/*
 * Describes the map view as data and lets the shared kit view element do the parsing. One constant
 * ties together the class, type word, module and attribute rows, and both toolkit elements pass it
 * to their base. The map type is turned into an enumeration case as the property is built, while
 * the tvOS restriction is decided from the element's context.
 */
#include "OndrixKit/Parsing/Elements/Views/MapViewElement.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

// No row carries the default mark, so "standard" is treated like the other map types.
constexpr Row mapTypes[] = {
    {"standard", "standard"},
    {"satellite", "satellite"},
    {"hybrid", "hybrid"},
    {"satelliteFlyover", "satelliteFlyover"},
    {"hybridFlyover", "hybridFlyover"},
    {"mutedStandard", "mutedStandard"},
};

}  // namespace

class MapTypeProperty : public EnumerationProperty {
public:
    MapTypeProperty(const Element& element, std::string value, const AttributeType& attribute)
        : EnumerationProperty(element, std::move(value), attribute)
    {
        mapValue({mapTypes, "OndrixKit/Parsing/Elements/Views/MapViewElement", 123});
    }
};

namespace {

bool isOnAppleTV(const Element& element, const std::string&)
{
    return element.context()->runtime() == TargetRuntime::tvOS;
}

constexpr AttributeMaker flag = attributeOf<BoolProperty>;
// Shared by the rotate and pitch rows: with a tvOS runtime the property loses its encodable trait,
// with any other runtime it keeps it.
constexpr TraitEdits notOnAppleTV{.clearsEncodableWhen = isOnAppleTV};

constexpr AttributeRow mapRows[] = {
    {"scrollEnabled", flag, "isScrollEnabled"},
    {"mapType", attributeOf<MapTypeProperty>},
    {"zoomEnabled", flag, "isZoomEnabled"},
    {"rotateEnabled", flag, "isRotateEnabled", notOnAppleTV},
    {"pitchEnabled", flag, "isPitchEnabled", notOnAppleTV},
    {"showsBuildings", flag},
    {"showsScale", flag},
    {"showsPointsOfInterest", flag},
    {"showsUserLocation", flag},
    {"showsCompass", flag},
    {"showsTraffic", flag},
    {"showsZoomControls", flag},
};

// Elements keep a reference to this constant, so it must have static storage duration and not be
// built per element.
const KitView mapView{"MKMapView", "MapView", "MapKit", mapRows};

}  // namespace

AKMapViewElement::AKMapViewElement(NodeRef node, ContextRef context)
    : KitViewElement(std::move(node), std::move(context), mapView)
{
}

UKMapViewElement::UKMapViewElement(NodeRef node, ContextRef context)
    : KitViewElement(std::move(node), std::move(context), mapView)
{
}

}  // namespace ondrix

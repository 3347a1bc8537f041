// Throughput of reading a large storyboard into the located node tree, beside a bare libxml2 SAX pass
// and the platform parser alone over the same bytes.
#include "vynFoundationTypes/QORTransformer.h"
#include "vynRuntime/RuntimeInfo.h"

#include "Foundation/NSXMLParser.h"

#include "BareSAXPass.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A storyboard of about `targetBytes`: scenes of nested views with rects, colours, constraints,
// comments and some non-ASCII labels.
std::string makeStoryboard(std::size_t targetBytes) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<document type=\"com.apple.InterfaceBuilder3.CocoaTouch.Storyboard.XIB\" version=\"3.0\" "
                    "toolsVersion=\"21701\" targetRuntime=\"iOS.CocoaTouch\" useAutolayout=\"YES\">\n"
                    "    <scenes>\n";
  for (int scene = 0; xml.size() < targetBytes; ++scene) {
    std::string s = std::to_string(scene);
    xml += "        <!--Scene " + s + " – Überblick-->\n"
           "        <scene sceneID=\"sc-" + s + "\">\n"
           "            <objects>\n"
           "                <viewController id=\"vc-" + s + "\" customClass=\"ViewController\" sceneMemberID=\"viewController\">\n"
           "                    <view key=\"view\" contentMode=\"scaleToFill\" id=\"v-" + s + "\">\n"
           "                        <rect key=\"frame\" x=\"0.0\" y=\"0.0\" width=\"393\" height=\"852\"/>\n"
           "                        <autoresizingMask key=\"autoresizingMask\" widthSizable=\"YES\" heightSizable=\"YES\"/>\n"
           "                        <subviews>\n";
    for (int k = 0; k < 12; ++k) {
      std::string id = s + "-" + std::to_string(k);
      xml += "                            <label opaque=\"NO\" text=\"Grüße &amp; Größe " + id + "\" textAlignment=\"natural\" "
             "translatesAutoresizingMaskIntoConstraints=\"NO\" id=\"l-" + id + "\">\n"
             "                                <rect key=\"frame\" x=\"16\" y=\"" + std::to_string(40 * k) + "\" width=\"361\" height=\"21\"/>\n"
             "                                <fontDescription key=\"fontDescription\" type=\"system\" pointSize=\"17\"/>\n"
             "                                <color key=\"textColor\" red=\"0.1\" green=\"0.2\" blue=\"0.3\" alpha=\"1\" colorSpace=\"custom\"/>\n"
             "                                <nil key=\"highlightedColor\"/>\n"
             "                            </label>\n";
    }
    xml += "                        </subviews>\n"
           "                        <constraints>\n";
    for (int k = 0; k < 12; ++k)
      xml += "                            <constraint firstItem=\"l-" + s + "-" + std::to_string(k) +
             "\" firstAttribute=\"leading\" secondItem=\"v-" + s + "\" secondAttribute=\"leading\" constant=\"16\" id=\"c-" +
             s + "-" + std::to_string(k) + "\"/>\n";
    xml += "                        </constraints>\n"
           "                        <color key=\"backgroundColor\" systemColor=\"systemBackgroundColor\"/>\n"
           "                    </view>\n"
           "                </viewController>\n"
           "                <placeholder placeholderIdentifier=\"IBFirstResponder\" id=\"fr-" + s + "\" sceneMemberID=\"firstResponder\"/>\n"
           "            </objects>\n"
           "            <point key=\"canvasLocation\" x=\"" + std::to_string(scene * 100) + "\" y=\"4\"/>\n"
           "        </scene>\n";
  }
  xml += "    </scenes>\n</document>\n";
  return xml;
}

const std::string& storyboard() {
  static const std::string xml = makeStoryboard(5 * 1024 * 1024);
  return xml;
}

void BareLibxml2SAX(benchmark::State& state) {
  const std::string& xml = storyboard();
  for (auto _ : state)
    benchmark::DoNotOptimize(bench::bareSAXPass(xml));
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(xml.size()));
}
BENCHMARK(BareLibxml2SAX)->Unit(benchmark::kMillisecond);

struct CountingDelegate : NSXMLParserDelegate {
  long elements = 0;
  std::int64_t places = 0;
  void didStartElement(NSXMLParser& parser, const std::string&, const Attributes&) override {
    ++elements;
    places += parser.lineNumber() + parser.columnNumber();
  }
  void didEndElement(NSXMLParser& parser, const std::string&) override {
    places += parser.lineNumber() + parser.columnNumber();
  }
};

void PlatformParserWithPlaces(benchmark::State& state) {
  Data data(storyboard());
  for (auto _ : state) {
    CountingDelegate delegate;
    NSXMLParser parser(data);
    parser.setDelegate(&delegate);
    parser.parse();
    benchmark::DoNotOptimize(delegate.places);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(data.count()));
}
BENCHMARK(PlatformParserWithPlaces)->Unit(benchmark::kMillisecond);

void LocatedNodeTree(benchmark::State& state) {
  Data data(storyboard());
  std::size_t nodes = 0;
  for (auto _ : state) {
    qo::QORTransformer reader(data);
    nodes = reader.transform()->allNodes().size();
    benchmark::DoNotOptimize(nodes);
  }
  state.counters["nodes"] = double(nodes);
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(data.count()));
}
BENCHMARK(LocatedNodeTree)->Unit(benchmark::kMillisecond);

// Twice the bytes should take about twice the time.
void LocatedNodeTreeBySize(benchmark::State& state) {
  Data data(makeStoryboard(std::size_t(state.range(0)) * 1024 * 1024));
  for (auto _ : state) {
    qo::QORTransformer reader(data);
    benchmark::DoNotOptimize(reader.transform());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(data.count()));
}
BENCHMARK(LocatedNodeTreeBySize)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  qo::RuntimeInfo::setUnitTesting(true); // keeps the readers' end-of-life trace out of the output
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}

#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/net/HttpRequest.h"
#include "platform/xml/XmlDocument.h"

namespace cc {

class AdManager;

// The remote configuration. On the framework's persistent object: when it
// starts it fetches the common document ("allcomman.xml") and this game's
// category document side by side, once per launch, and copies their values
// into the ad manager; then the menu advertisement picture and the
// more-games pictures, one after the other, which go on after the main menu
// has opened. Nothing is kept on the device: a launch that can't fetch a
// document plays with the ad manager's built-in values.
class XMLReader : public Component {
  CC_COMPONENT(XMLReader)
 public:
  static void describe(ClassBuilder<XMLReader>& c);

  // The documents' elements while they are read; views into the documents
  // this reader keeps.
  XmlElement MainNode;
  XmlElement MainMenuAdNode;
  XmlElement MoreGamesNode;
  // The more-games entry the image chain takes next.
  int NextMGIndex = 0;

  void start() override;

  Routine LoadAllCommonXML();
  Routine LoadMenuAdXML();
  void ReadAllCommonXmlData();
  void ReadMenuAdXmlData();
  Routine LoadMenuAd();
  Routine DownloadImg(std::string url, int Index);
  // Another entry with the same image link whose picture is already in
  // place, or -1.
  int IsFoundMGLink(int Index) const;

 private:
  // A document of the configuration: where it is, its root, its reader.
  struct DocumentKind {
    const char* startLine;
    const char* root;
    void (XMLReader::*read)();
  };

  Routine fetchDocument(const DocumentKind& kind, std::string url, XmlDocument XMLReader::*kept,
                        XmlElement XMLReader::*rootNode);
  std::shared_ptr<HttpRequest> request(const std::string& url, HttpKind kind);
  void startImageChain(AdManager& manager);
  void buildTilesAfter(int Index);
  void preloadWebPages();
  bool welcomeGiftShowing() const;

  XmlDocument commonDocument_;
  XmlDocument categoryDocument_;
};

}  // namespace cc

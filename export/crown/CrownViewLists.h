#pragma once
// The export view lists of the crown products, shared by the product writers and the case
// editor's export list. Each appends new views of the crown in running order; the caller owns them.

#include <vector>

namespace brandel
{
class Component;
} // namespace brandel

namespace KTV
{

class ExportView;

// Image, body, fixture model, viewer model and XML, occlusal and margin curves, case XML and text.
void appendCementedCrownViews(std::vector<ExportView*>& views, brandel::Component* crown);

// The angulated-screw-access crown; transCurve adds the lingual cut-back transition curve.
void appendAsaCrownViews(std::vector<ExportView*>& views, brandel::Component* crown, bool transCurve);

// The cemented crown's seven common views followed by the Dovren views; externalFixture and then
// transCurve add their views at the end.
void appendDovrenCrownViews(std::vector<ExportView*>& views, brandel::Component* crown, bool externalFixture,
                            bool transCurve);

// The partial cut-back crown; externalFixture adds the external fixture after the case XML.
void appendPcbCrownViews(std::vector<ExportView*>& views, brandel::Component* crown, bool externalFixture);

// The screw-retained crown; a titanium crown gets the Willemin part.
void appendSRCrownViews(std::vector<ExportView*>& views, brandel::Component* crown, bool titanium);

// What the temporary crown's own list adds after its eleven common views.
struct TempCrownExtras
{
    bool constructionInfo = false;
    bool slot = false;
    bool dovrenBody = false;
    bool insideCounterbore = false;
    bool transCurve = false;
};
void appendTempCrownViews(std::vector<ExportView*>& views, brandel::Component* crown,
                          const TempCrownExtras& extras);

// The case editor's list of a cemented crown (not a core-file Dovren one): the seven common views,
// then the Dovren views with the transition curve when lingualCutback, or the cement-retained case
// XML and text, then the external fixture when asked.
void appendCementedCrownListViews(std::vector<ExportView*>& views, brandel::Component* crown, bool dovren,
                                  bool lingualCutback, bool externalFixture);

} // namespace KTV

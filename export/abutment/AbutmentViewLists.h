#pragma once
// The export view lists of the abutment products, shared by the product writers and the case
// editor's export list.

#include <vector>

namespace brandel
{
class Component;
} // namespace brandel

namespace KTV
{

class AbutmentComp;
class ExportData;
class ExportView;

// The views between the viewer model and the insertion guide.
enum class AbutmentCoreViews
{
    // Core surface, then core margin.
    Surface,
    // Core lab model, then core margin (Trios cases).
    LabModel,
    // The abutment and healing-abutment Tolvek views instead of core views.
    Tolvek
};

struct AbutmentViewOptions
{
    // The abutment's parameters were selected from storage: it is machined on a Willemin machine.
    bool willemin = false;
    AbutmentCoreViews coreViews = AbutmentCoreViews::Surface;
    // "ExportCrownModelView" after the insertion guide.
    bool crownModel = false;
    // The two virtual-crown Tolvek views at the end (titanium only).
    bool virtualCrownTolvek = false;
};

// The writers' core views by the case's remote scanner: lab model for Trios, surface otherwise
// (iTero included).
AbutmentCoreViews scannerCoreViews(int caseNumber);
// The product writers' options: Willemin parts by the selected parameters, core views by the
// scanner of the abutment's case, the crown model by the export data's switch.
AbutmentViewOptions writerViewOptions(const AbutmentComp& abutment, const ExportData& data);

// Each appends new views of the abutment in running order; the caller owns them.
void appendTitaniumViews(std::vector<ExportView*>& views, brandel::Component* abutment,
                         const AbutmentViewOptions& options);
void appendZirconiaViews(std::vector<ExportView*>& views, brandel::Component* abutment,
                         const AbutmentViewOptions& options);
// No crown model and no Tolvek views.
void appendConusViews(std::vector<ExportView*>& views, brandel::Component* abutment,
                      const AbutmentViewOptions& options);
void appendAsaTitaniumViews(std::vector<ExportView*>& views, brandel::Component* abutment,
                            const AbutmentViewOptions& options);
// Only the Willemin option applies.
void appendHealingViews(std::vector<ExportView*>& views, brandel::Component* abutment,
                        const AbutmentViewOptions& options);

} // namespace KTV

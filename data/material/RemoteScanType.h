#pragma once
// Whether and with which scanner a case's casts were scanned remotely, from the order's options.

#include "data/options/CoOptionDAO.h"

#include <memory>
#include <string>

namespace KTV
{

class Logger;

// The code the case items store for a remote scanner name (exact, case-sensitive): 1
// "ShapeGrabber" to 21 "Ketrel2"; 0 for any other text.
int remoteScanTypeCode(const std::string& scannerName);

// Built on the stack for one case wherever a scan question arises; reads the case's options once
// (a failing option source is logged and leaves no options). Case number 0 answers false and empty
// to everything.
class RemoteScanType
{
public:
    explicit RemoteScanType(int caseNumber);

    // The value of the first remote-scan-type option; empty when there is none.
    std::string getRemoteScanType() const;
    bool isRemote() const;
    // An antagonist scan was ordered and the setting "LabScanned" / "CheckAntagonist" is on.
    bool isLabScannedAntagonist() const;
    bool hasBiteScan() const;
    bool isITero() const { return is("iTero"); }
    bool isTrios() const { return is("Trios"); }
    bool isNesmerPandocam() const { return is("Nesmer_Pandocam"); }
    bool isNesmerVetrocam() const { return is("Nesmer_Vetrocam"); }
    bool isNesmerTervoscan() const { return is("Nesmer_Tervoscan"); }
    bool isVx7Intraoral() const { return is("Vx7_Intraoral"); }
    bool isLyraIOS() const { return is("Lyra_IOS"); }
    bool isCarestreamIOS() const { return is("Carestream_IOS"); }
    // Any of the eight intraoral scanners above.
    bool isIntraoral() const;
    // The scan source name is exactly "LavaSystem", "DentalWings", "DWOSSCANST" or "3Shape".
    bool isLavaSystem() const;
    bool isDentalWings() const;
    bool isDwosScan() const;
    bool is3Shape() const;

private:
    bool is(const char* scanner) const { return getRemoteScanType() == scanner; }
    bool anyOption(CoOptionPredicate test) const;

    int m_caseId;
    CoOptionList m_options;
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV

#pragma once
// One order item of the workflow server: its product and operation, its tooth and the design
// attributes of its attribute model. Six queries fill different subsets; every field is named as
// the answer element that fills it (spellings included).

#include <string>

namespace KTV
{

struct TqdClientOrderItem
{
    int OrderID = -1;
    std::string OrderReference;
    int OrderItemID = -1;
    int ManufacturingOrderNumber = -1;
    int QuickChangeVersion = -1;
    int LineNumber = -1;
    int ProductID = -1;
    std::string ProductReference;
    std::string ProductName;
    int ManufacturingOperationID = -1;
    std::string ManufacturingOperationReference;
    std::string ManufacturingOperationName;
    int ManufacturingOperationStatusID = -1;
    std::string ManufacturingOperationStatusName;
    int ManufacturingRouteID = -1;
    int ToothID = -1;
    std::string ToothNumberAll;
    int AttributeModelID = -1;
    std::string AttributeModelName;
    std::string AttributeNumber;
    int ToothNumberUS = -1;
    int ToothNumberINT = -1;
    int ImplantID = -1;
    int InterfaceID = -1;
    std::string ImplantManufacturerReference;
    std::string ImplantName;
    int ParallellGroup = -1;
    int DesignEmergenceWidthID = -1;
    std::string DesignEmergenceWidthName;
    std::string BundleType;
    int DesignMarginPositionID = -1;
    std::string DesignMarginPositionName;
    int DesignMarginID = -1;
    std::string DesignMarginName;
    double DesignMarginDistanceFacial = 0.0;
    double DesignMarginDistanceDisital = 0.0;
    double DesignMarginDistanceMesial = 0.0;
    double DesignMarginDistanceLingual = 0.0;
    double HealingAbutmentDiameter = 0.0;
    bool RetentiveSurface = false;
    bool MarginBevel = false;
    bool Parvex = false;
    std::string Material;
    bool Sunveil = false;
    int DesignSoftTissueModelID = -1;
    std::string DesignSoftTissueModelName;
    std::string Analog;
    std::string FLO;
    std::string GoldFixture;
    std::string DesignZirconiaShadeReference;
    std::string DesignZirconiaShadeName;
    bool ScrewRetainedCrown = false;
    bool CoreFileOut = false;
    double ScrewRetainedDistal = 0.0;
    double ScrewRetainedFacial = 0.0;
    double ScrewRetainedLingual = 0.0;
    double ScrewRetainedMesial = 0.0;
    double ScrewRetainedIncisal = 0.0;
    double ScrewRetainedOcclusal = 0.0;
    std::string TypeOfAbutmentReference;
    std::string TypeOfAbutmentName;
    std::string PlannedFinishDate;
    std::string CalculatedFinishDate;
    double ConusHeight = 0.0;
    double ConusTaper = 0.0;
    double ConusWidth = 0.0;
    int RestorationTypeID = -1;
    std::string RestorationTypeReference;
    std::string RestorationTypeName;
    std::string EmergenceShapeReference;
    std::string SuperStructureType;
    std::string SuperStructureSubType;
    std::string Shade;
    bool OutOfOcclusion = false;
    std::string TempCrownMaterial;
    int SplintedGroup = -1;
    bool IsPrintedModel = false;
    std::string ModelType;
    bool IsCrown = false;
    bool ConnectsToImplant = false;
    bool ConnectsToAbutment = false;
    std::string ConnectionReference;
    std::string ConnectionType;
    std::string ConnectionName;
    std::string ManufacturerName;
    std::string HardCrownType;
    std::string HardCrownMaterial;
    std::string ShadeReference;
    std::string ShadeDescription;
    bool Polish = false;
    double DistanceDistal = 0.0;
    double DistanceFacial = 0.0;
    double DistanceLingual = 0.0;
    double DistanceMesial = 0.0;
    double DistanceOcclusal = 0.0;
    std::string HardCrownSubType;
    bool ScrewAccessAngled = false;
    int NumberOfPieces = 0;
    int NumberOfConnections = 0;
    bool BarAngel = false;
    bool AdaptToGingiva = false;
    double DistanceToGingiva = 0.0;
    bool ProvisionsForAttachments = false;
    std::string SurfaceType;
    std::string MillFrom;
    double CutBackFacialLingual = 0.0;
    double CutBackMesialDistal = 0.0;
    bool HighGlossLingual = false;
    bool HighGlossBasal = false;
    double CutBackOcclusal = 0.0;
    int NumberOfExtensions = 0;
    int NumberOfElements = 0;
    int NumberOfParts = 0;
    bool ExtraRetention = false;
    bool CleaningSpaces = false;
    bool Level = false;
    bool CutbackMargin = false;
    bool VeneeringMethod = false;
    double CollarHeightFacial = 2.0;
    double CollarHeightLingual = 2.0;
    double CollarHeightMesial = 2.0;
    double CollarHeightDistal = 2.0;
};

} // namespace KTV

#pragma once
// The one numbering of type identifiers: the component classes, their family marks and the domain
// commands answer getTypeId/typeId and isA with these values. Callers use them in place of run-time
// type information to find components and recognise commands.

namespace KTV
{
namespace TypeIds
{

enum : int
{
    // Components.
    AbutmentComp = 9000,
    AnteriorComp = 9001,
    BicuspidComp = 9003,
    MolarComp = 9029,
    FirstMaxillaryBicuspidComp = 9073,
    AnteriorPseudoComp = 9074,
    BicuspidPseudoComp = 9075,
    MolarPseudoComp = 9077,
    FirstMaxillaryBicuspidPseudoComp = 9078,
    AnteriorPonticComp = 9079,
    BicuspidPonticComp = 9080,
    MolarPonticComp = 9082,
    FirstMaxillaryBicuspidPonticComp = 9083,
    AnteriorPreppedComp = 9084,
    BicuspidPreppedComp = 9085,
    MolarPreppedComp = 9087,
    FirstMaxillaryBicuspidPreppedComp = 9088,
    QuorvaneCaseComp = 9100,
    BaseSurfaceComp = 9134,
    // brandel::ZPRComponent, each subclass without an identifier of its own and KTV::Component.
    ZPRComponent = 9148,
    ConstraintMessageComp = 9155,
    CrownBlankComponent = 9175,
    CrownCutbackProfileComponent = 9176,
    CrownComp = 9177,
    Dfd2OutputComp = 9188,
    CrownArchComp = 9190,
    EpsUiComp = 9195,
    ImplantCylinderComp = 9243,
    InspectionToolComp = 9247,
    InspectionReportComp = 9248,
    MarginComp = 9255,
    MeshSurfaceComp = 9259,
    NullAbutmentComp = 9268,
    AdjacentToothComp = 9271,
    OpposingTeethComp = 9272,
    ContralateralToothComp = 9273,
    PlaneComp = 9286,
    PoiToolComp = 9289,
    PonticUnitComp = 9293,
    PreppedUnitComp = 9295,
    CoreFileUnitComp = 9296,
    PseudoToothUnitComp = 9300,
    RestorationComp = 9305,
    RestorationTargetComp = 9306,
    SphereComp = 9333,
    SoftTissueComp = 9334,
    // KTV::TitaniumAbutmentComp, and KTV::ConusAbutmentComp, which has none of its own.
    TitaniumAbutmentComp = 9369,
    ToothPartComp = 9375,
    ToothUnitComp = 9376,
    ZirconiaAbutmentComp = 9399,
    SRCrownComp = 9403,
    AnatomicalSRCrownComp = 9404,
    CementedCrownComp = 9405,
    ToothRootSurfaceComp = 9407,
    ArchComponent = 9408,
    CombinedArchComponent = 9409,
    TempCrownComp = 9410,

    // Family marks answered by isA of every class of the family.
    PonticFamily = 9292,
    PreppedFamily = 9294,
    PseudoFamily = 9299, // pseudo, pontic and prepped crowns

    // Domain commands; each also answers Command.
    BrownshiftCmd = 9138,
    ChangeDistanceCmd = 9141,
    Command = 9152,
    ExportCmd = 9197,
    MacroCmd = 9252,
    RedshiftCmd = 9301,
    SaveRecCmd = 9313,
    SelectRecCmd = 9323,
    UnbrownshiftCmd = 9383,
    UnredshiftCmd = 9388,
    UpdateExpressionCmd = 9391,

    // The export view bases; each concrete view class holds its own identifier (kTypeId).
    ExportTextView = 9205,
    ExportStlView = 9207,
    ExportIgesView = 9208,
    ExportView = 9216,
};

} // namespace TypeIds
} // namespace KTV

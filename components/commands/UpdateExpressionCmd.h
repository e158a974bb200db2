#pragma once
// Sets one named parameter of its targets, or, with the expression "null", restores a tooth unit's
// parameter snapshot.

#include "data/records/ToothUnitParameters.h"
#include "editor/bus/Command.h"

#include <string>

namespace KTV
{

// Undoable. The expression is a property key such as "margin.fl_angle"; the snapshot is filled by
// whoever builds the command. Text form: the expression, one blank, the value (classic locale);
// an expression with blanks does not read back whole.
class UpdateExpressionCmd : public Command
{
public:
    static constexpr int TypeId = TypeIds::UpdateExpressionCmd;
    static constexpr const char* snapshotExpression = "null";

    UpdateExpressionCmd(const Targets& targets = Targets(), const std::string& expression = std::string(),
                        double value = 0.0);
    ~UpdateExpressionCmd() override;

    void get(std::string& expression, double& value) const;
    void set(const std::string& expression, double value);
    ToothUnitParameters getParameters() const { return m_snapshot; }
    void setParameters(const ToothUnitParameters& snapshot) { m_snapshot = snapshot; }
    const std::string& getExpression() const { return m_expression; }
    double getValue() const { return m_value; }

    Command* clone() const override;
    std::istream& read(std::istream& in) override;
    std::ostream& write(std::ostream& out) const override;
    int typeId() const override { return TypeId; }
    bool isA(int typeId) const override { return typeId == TypeId || Command::isA(typeId); }

protected:
    // Copies targets, parameter map, expression, value and snapshot into other.
    void copyExpressionInto(UpdateExpressionCmd& other) const;

private:
    std::string m_expression;
    double m_value;
    ToothUnitParameters m_snapshot;
};

} // namespace KTV

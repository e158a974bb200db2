#include "editor/scene/ParameterSetter.h"

#include "editor/bus/BrandelCommand.h"
#include "services/Pending.h"

namespace brandel
{

ParameterSetter::ParameterSetter(bool threaded) : KTV::Thread(threaded) {}

ParameterSetter::~ParameterSetter() = default;

void ParameterSetter::set(std::shared_ptr<BrandelCommand>, const std::string&)
{
    KTV_PENDING();
}

void ParameterSetter::run()
{
    KTV_PENDING();
}

} // namespace brandel

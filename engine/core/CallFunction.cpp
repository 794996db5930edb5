#include "engine/core/CallFunction.h"

namespace engine {

CallFunction* CallFunction::create(std::function<void()> function)
{
    return createAutoreleased<CallFunction>(std::move(function));
}

bool CallFunction::init(std::function<void()> function)
{
    function_ = std::move(function);
    return true;
}

double CallFunction::advance(double dt)
{
    if (isDone())
        return dt;
    setDone();
    if (function_)
        function_();
    return dt;
}

}  // namespace engine

// QtTestRegistry.h — Qt Test classes of one test program, each registered where it is
// defined and run in turn by the program's main.
#pragma once
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

using QtTestFactory = std::function<std::unique_ptr<QObject>()>;

inline std::vector<QtTestFactory>& QtTestFactories()
{
    static std::vector<QtTestFactory> s_aFactories;
    return s_aFactories;
}

template <class T> bool RegisterQtTest()
{
    QtTestFactories().push_back([] { return std::make_unique<T>(); });
    return true;
}

#define QTTEST_REGISTER(Class) static const bool s_bRegistered##Class = RegisterQtTest<Class>()

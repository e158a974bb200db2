#pragma once
// Reference-counted base of shared resources such as the settings store.

namespace KTV
{

// Starts with count 0. release() deletes the object when the count falls to 0; the owner
// that never calls addRef deletes it directly.
class Resource
{
public:
    Resource() = default;
    virtual ~Resource() = default;

    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    virtual void addRef() { ++m_refCount; }

    // Decrements a positive count; at 0 calls aboutToDelete() and deletes this object.
    // Returns the new count (0 once the object is gone).
    virtual int release()
    {
        if (m_refCount > 0)
            --m_refCount;
        if (m_refCount == 0)
        {
            aboutToDelete();
            delete this;
            return 0;
        }
        return m_refCount;
    }

    virtual void dispose() { release(); }

    int refCount() const { return m_refCount; }

protected:
    virtual void aboutToDelete() {}

private:
    int m_refCount = 0;
};

} // namespace KTV

#pragma once
// Name index of a tree of nodes: the owner of the root and the place where nodes are found by name.

#include "editor/bus/BrandelObject.h"

#include <algorithm>
#include <list>
#include <map>
#include <string>

namespace brandel
{

template <class Node> class TreeNode;

// Owns the root node (and through it the whole tree) and indexes the registered nodes by exact name,
// in registration order. Node is a class derived from TreeNode<Node>. Used on one thread.
template <class Node> class TreeModel : public BrandelObject
{
public:
    using NodeList = std::list<Node*>;

    explicit TreeModel(const std::string& name) : BrandelObject(name) {}
    // Destroys the root, and with it the tree, then the index.
    ~TreeModel() override
    {
        Node* root = m_root;
        m_root = nullptr;
        delete root;
    }

    // Takes ownership of a detached root, makes this its model and registers it with its subtree
    // (subtree first root, then descendants in the order of getDescendants).
    void setRoot(Node* root)
    {
        m_root = root;
        if (root)
            root->attachToModel(this);
    }
    Node* getRoot() const { return m_root; }
    // Registers a detached node with its subtree (as setRoot does) without taking ownership: a
    // model with several top-level nodes keeps them itself and deletes them.
    void attach(Node* node)
    {
        if (node)
            node->attachToModel(this);
    }

    // Appends the node to the list of its name.
    void registerNode(Node* node) { m_index[node->getName()].push_back(node); }
    // Removes every occurrence of the node from the list of the name; an empty entry is erased.
    void unregisterNode(const std::string& name, const TreeNode<Node>* node)
    {
        auto entry = m_index.find(name);
        if (entry == m_index.end())
            return;
        entry->second.remove_if([node](Node* n) { return static_cast<const TreeNode<Node>*>(n) == node; });
        if (entry->second.empty())
            m_index.erase(entry);
    }
    // The list registered under exactly that name; empty when none. The reference stays valid until
    // the next registration or removal of a node of that name.
    const NodeList& findAll(const std::string& name) const
    {
        static const NodeList none;
        auto entry = m_index.find(name);
        return entry == m_index.end() ? none : entry->second;
    }

    // Every registered name with its nodes, in byte order of the names.
    const std::map<std::string, NodeList>& index() const { return m_index; }

private:
    Node* m_root = nullptr;
    std::map<std::string, NodeList> m_index;
};

} // namespace brandel

#pragma once
// Node of an owning tree whose nodes are registered by name in a TreeModel.

#include "editor/bus/BrandelObject.h"
#include "editor/model/TreeModel.h"

#include <algorithm>
#include <list>
#include <string>
#include <vector>

namespace brandel
{

// A node owns its children (destroying it destroys its subtree) and is registered in its parent's
// model once the parent is. Node is the derived class (Node : TreeNode<Node>). Built, changed and
// destroyed on one thread; nothing is locked.
template <class Node> class TreeNode : public BrandelObject
{
public:
    using NodeList = std::list<Node*>;

    explicit TreeNode(const std::string& name) : BrandelObject(name) {}
    // Destroys the children in list order, then leaves the parent (or, for a root, the index).
    ~TreeNode() override
    {
        while (!m_children.empty())
        {
            Node* child = m_children.front();
            delete child; // the child removes itself from m_children
        }
        if (m_parent)
        {
            TreeNode* parent = m_parent;
            // The node's own model: a descendant of a subtree removed from its model is still
            // registered there and must not stay behind in the index.
            TreeModel<Node>* model = m_model;
            m_parent = nullptr;
            m_model = nullptr;
            if (model)
                model->unregisterNode(getName(), this);
            parent->eraseChild(this);
        }
        else if (m_model)
        {
            m_model->unregisterNode(getName(), this);
        }
    }

    // Attaches the child as the last child; it leaves its former parent first. When this node is
    // registered, the child and then its descendants (in getDescendants order) are registered too.
    void addChild(Node* child)
    {
        TreeNode* node = child;
        if (node->m_parent)
            node->m_parent->removeChild(child);
        node->m_parent = static_cast<Node*>(this);
        node->m_model = m_model;
        if (m_model)
        {
            m_model->registerNode(child);
            for (Node* descendant : node->getDescendants())
            {
                static_cast<TreeNode*>(descendant)->m_model = m_model;
                m_model->registerNode(descendant);
            }
        }
        m_children.push_back(child);
    }

    // Detaches the child without destroying it; only the child itself leaves the index.
    void removeChild(Node* child)
    {
        TreeNode* node = child;
        node->m_parent = nullptr;
        node->m_model = nullptr;
        if (m_model)
            m_model->unregisterNode(node->getName(), node);
        eraseChild(node);
    }

    // Every node below this one: pre-order, the children of each node from last to first.
    NodeList getDescendants() const
    {
        NodeList result;
        std::vector<const TreeNode*> stack{this};
        while (!stack.empty())
        {
            const TreeNode* node = stack.back();
            stack.pop_back();
            if (node != this)
                result.push_back(const_cast<Node*>(static_cast<const Node*>(node)));
            for (Node* child : node->m_children)
                stack.push_back(child);
        }
        return result;
    }

    // The separator and the name of each node from the root down to this one.
    virtual std::string describe(const std::string& separator) const
    {
        std::string text;
        for (const TreeNode* node = this; node; node = node->m_parent)
            text = separator + node->getName() + text;
        return text;
    }

    Node* getParent() const { return m_parent; }
    TreeModel<Node>* getModel() const { return m_model; }
    const NodeList& getChildren() const { return m_children; }

private:
    friend class TreeModel<Node>;

    void eraseChild(const TreeNode* node)
    {
        m_children.remove_if([node](Node* c) { return static_cast<const TreeNode*>(c) == node; });
    }

    // Called by the model on its new root.
    void attachToModel(TreeModel<Node>* model)
    {
        m_model = model;
        model->registerNode(static_cast<Node*>(this));
        for (Node* descendant : getDescendants())
        {
            static_cast<TreeNode*>(descendant)->m_model = model;
            model->registerNode(descendant);
        }
    }

    Node* m_parent = nullptr;
    TreeModel<Node>* m_model = nullptr;
    NodeList m_children;
};

} // namespace brandel

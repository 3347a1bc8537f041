//
//  View.swift
//  Project
//
//  Created by Author on 14/12/2026.
//  Copyright © 2026 Company. All rights reserved.
//

import UIKit

class View: UIView {

   private lazy var view2 = UIView()
   private lazy var view3 = UIView()

   init() {
      super.init(frame: CGRect())
      setupUI()
      setupLayout()
   }

   required init?(coder: NSCoder) {
      fatalError("Please use this class from code.")
   }

   override func traitCollectionDidChange(_ previousTraitCollection: UITraitCollection?) {
      super.traitCollectionDidChange(previousTraitCollection)

      if traitCollection.verticalSizeClass == .compact {
         constraints.first(where: { $0.identifier == "c8" })?.constant = 8
      }
   }

   private func setupUI() {

      addSubview(view2)
      addSubview(view3)
   }

   private func setupLayout() {

      do {
         let constraint = view3.widthAnchor.constraint(equalToConstant: 100)
         constraint.identifier = "ingWidth"
         constraint.priority = UILayoutPriority(rawValue: 999)
         constraint.isActive = true
      }

      do {
         let heightConstraint = view3.heightAnchor.constraint(equalToConstant: 44)
         heightConstraint.isActive = true
      }

      do {
         let constraint = view3.topAnchor.constraint(equalTo: view2.topAnchor)
         constraint.identifier = "c8"
         constraint.isActive = true
      }

      do {
         let hiddenTrailing = view3.trailingAnchor.constraint(equalTo: trailingAnchor)
         hiddenTrailing.isActive = false
      }

      do {
         let constraint = view2.widthAnchor.constraint(equalTo: view3.widthAnchor)
         constraint.isActive = true
         // Constraint bound to 2 outlets: "firstWidth", "secondWidth".
      }

      view2.leadingAnchor.constraint(equalTo: leadingAnchor, constant: 16).isActive = true
      view2.topAnchor.constraint(equalTo: safeAreaLayoutGuide.topAnchor).isActive = true
      view2.trailingAnchor.constraint(equalTo: view3.leadingAnchor, constant: -8).isActive = true
      if #available(iOS 15.0, *) {
         view2.bottomAnchor.constraint(equalTo: keyboardLayoutGuide.topAnchor).isActive = true
      }
      NSLayoutConstraint(item: view3, attribute: .centerY, relatedBy: .equal, toItem: view2, attribute: .centerY, multiplier: 0.5, constant: 0).isActive = true
   }
}


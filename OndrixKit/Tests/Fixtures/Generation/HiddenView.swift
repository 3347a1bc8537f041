//
//  View.swift
//  Project
//
//  Created by Author on 14/12/2026.
//  Copyright © 2026 Company. All rights reserved.
//

import UIKit

class View: UIView {

   init() {
      super.init(frame: CGRect())
      setupUI()
   }

   required init?(coder: NSCoder) {
      fatalError("Please use this class from code.")
   }

   private func setupUI() {

      isHidden = true
   }
}

